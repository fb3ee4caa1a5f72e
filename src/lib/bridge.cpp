/*
 * Supplies both halves of the page bridge as script text, along with the JSON that answers a call.
 * The two scripts share no objects, only event names and JSON strings, so a change to either
 * message has to be made on both sides. The call number links a reply to its promise, which lets
 * answers arrive in any order.
 */
#include "bridge.h"

#include "json.h"

namespace korvant::bridge {

// Arguments are serialised before a number is taken, so a circular value rejects its promise and
// leaves nothing in pending. They travel as JSON text inside the call's own JSON, and undefined
// becomes "{}". The entry is stored before the event fires because dispatch runs listeners
// synchronously.
const char* pageScript() {
  return R"JS((() => {
  if (window.__KORVANT_HOST__) return;
  // Taken now, before any page script can replace them.
  const fire = EventTarget.prototype.dispatchEvent.bind(window);
  const CustomEventType = window.CustomEvent;
  const stringify = JSON.stringify;
  const parse = JSON.parse;
  const pending = new Map();
  let nextId = 1;
  window.addEventListener('korvant:reply', (event) => {
    let reply;
    try { reply = parse(event.detail); } catch { return; }
    const call = pending.get(reply && reply.id);
    if (!call) return;
    pending.delete(reply.id);
    if (reply.ok) call.resolve(reply.value); else call.reject(reply.error);
  });
  const invoke = (command, args) => new Promise((resolve, reject) => {
    let argsText;
    try { argsText = stringify(args === undefined ? {} : args); } catch (error) { reject(error); return; }
    const id = nextId++;
    pending.set(id, { resolve, reject });
    fire(new CustomEventType('korvant:invoke', { detail: stringify({ id, command: String(command), args: String(argsText) }) }));
  });
  Object.defineProperty(window, '__KORVANT_HOST__', {
    value: Object.freeze({ invoke }), writable: false, configurable: false, enumerable: false,
  });
})();)JS";
}

const char* relayScript() {
  return R"JS((() => {
  const handler = window.webkit.messageHandlers.korvant;
  const answer = (id, body) => window.dispatchEvent(
    new CustomEvent('korvant:reply', { detail: JSON.stringify(Object.assign({ id }, body)) }));
  window.addEventListener('korvant:invoke', (event) => {
    if (event.target !== window || typeof event.detail !== 'string') return;
    let call;
    try { call = JSON.parse(event.detail); } catch { return; }
    if (!call || typeof call.id !== 'number') return;
    // The address of the page that sends, as this world sees it: page
    // scripts cannot change it.
    handler.postMessage({ command: String(call.command), args: String(call.args), page: String(location.href) }).then(
      (text) => answer(call.id, JSON.parse(text)),
      (error) => answer(call.id, { ok: false, error: String(error && error.message || error) }));
  });
})();)JS";
}

// The value is inserted as it stands, so it must already be valid JSON: 5 gives
// {"ok":true,"value":5}, and a string must arrive with its quotes. An error is plain text and is
// quoted here.
std::string replyJson(const Result<std::string>& outcome) {
  if (outcome.ok()) return "{\"ok\":true,\"value\":" + *outcome + "}";
  return "{\"ok\":false,\"error\":" + json::quote(outcome.error()) + "}";
}

}  // namespace korvant::bridge
