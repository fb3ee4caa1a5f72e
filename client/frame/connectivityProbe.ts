import { api } from './request';

// Asks the back-end whether it answers: GET /api/Login at start and every
// 10 s, aborted after 2 s. Any answer, whatever its status, means connected
// (a 401 here is how a signed-in client learns that its session is gone; the
// refused-access watch sees it). Nothing else polls the back-end, and the
// server does not count this request as use of the session, so an open but
// idle window still lets its session expire.

export const PROBE_INTERVAL_MS = 10_000;
export const PROBE_TIMEOUT_MS = 2_000;

export function startConnectivityProbe(report: (connected: boolean) => void): () => void {
  let stopped = false;
  const inFlight = new Set<AbortController>();

  const probe = async () => {
    const controller = new AbortController();
    inFlight.add(controller);
    const abortTimer = setTimeout(() => controller.abort(), PROBE_TIMEOUT_MS);
    const outcome = await api.get('/api/Login', { signal: controller.signal, read: 'none' });
    clearTimeout(abortTimer);
    inFlight.delete(controller);
    if (!stopped) report(outcome.kind !== 'failed');
  };

  void probe();
  const interval = setInterval(() => void probe(), PROBE_INTERVAL_MS);
  return () => {
    stopped = true;
    clearInterval(interval);
    inFlight.forEach((controller) => controller.abort());
  };
}
