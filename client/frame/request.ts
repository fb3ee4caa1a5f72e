import { ApiBase } from './apiBase';
import { decodeListStream, type ListReading } from './listDecoding';

/** The code the warehouse calls prove themselves with; a build setting. */
export const WmsAccessCode: string = __KORVANT_WMS_ACCESS_CODE__;

/** Every warehouse-location call carries the access code; no other call does. */
const WMS_PATH = '/api/Wms/';

// The one way the client talks to the back-end. It never throws: every call
// ends in one of three outcomes, and each screen maps them to its own texts
// (a fixed prefix followed by the refusal's text or the error's message).
//
// - ok:      status 200..299; `data` is the parsed JSON body (null when empty)
// - refused: any other status; `text` is the body read as text
// - failed:  the request could not complete, or a success body was not JSON
export type ApiOutcome<T = unknown> =
  | { readonly kind: 'ok'; readonly status: number; readonly data: T }
  | { readonly kind: 'refused'; readonly status: number; readonly text: string }
  | { readonly kind: 'failed'; readonly message: string };

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'DELETE';

export interface RequestOptions {
  /** Extra headers. */
  readonly headers?: Readonly<Record<string, string>>;
  readonly signal?: AbortSignal;
  /** Read a success body as JSON (default) or ignore it. */
  readonly read?: 'json' | 'none';
}

export function errorMessage(error: unknown): string {
  if (error instanceof Error) return error.message || String(error);
  return String(error);
}

export async function apiRequest<T = unknown>(
  method: HttpMethod,
  path: string,
  body?: unknown,
  options: RequestOptions = {},
): Promise<ApiOutcome<T>> {
  const sent = await send(method, path, body, options);
  return 'kind' in sent ? sent : read<T>(sent, options.read === 'none' ? null : async (response) => parsedJson(await response.text()));
}

async function send(
  method: HttpMethod,
  path: string,
  body: unknown,
  options: RequestOptions,
  cache?: RequestCache,
): Promise<Response | Failure> {
  const headers: Record<string, string> = { ...options.headers };
  if (path.startsWith(WMS_PATH)) headers['X-WMS-Auth'] = WmsAccessCode;
  const init: RequestInit = { method, headers, signal: options.signal };
  if (cache) init.cache = cache;
  if (body !== undefined) {
    headers['Content-Type'] = 'application/json';
    init.body = JSON.stringify(body);
  }
  try {
    return await fetch(ApiBase + path, init);
  } catch (error) {
    return { kind: 'failed', message: errorMessage(error) };
  }
}

const parsedJson = <T>(text: string) => (text.trim() === '' ? null : JSON.parse(text)) as T;

/** The outcome of an answer whose success body is read by `body`, or ignored when it is null. */
async function read<T>(response: Response, body: ((response: Response) => Promise<T>) | null): Promise<ApiOutcome<T>> {
  try {
    if (response.status < 200 || response.status > 299) {
      return { kind: 'refused', status: response.status, text: await response.text() };
    }
    if (body === null) return { kind: 'ok', status: response.status, data: null as T };
    return { kind: 'ok', status: response.status, data: await body(response) };
  } catch (error) {
    return { kind: 'failed', message: errorMessage(error) };
  }
}

// The last decoded answer of each list path that came with a validator
// (ETag). The next read of that path sends the validator, and a 304 means the
// list is as it was, so the kept value stands and no body is read or decoded.
// An answer without a validator keeps nothing: such a back-end is read in
// full every time.
interface KeptList {
  readonly etag: string;
  readonly outcome: ApiOutcome;
}
const keptLists = new Map<string, KeptList>();

export type ListOptions<T> = Omit<RequestOptions, 'read'> & ListReading<T>;

/**
 * A list read with `decode`, which reads an array entry by entry: a long
 * answer is decoded in slices as it arrives, between the page's turns (see
 * listDecoding), its first rows heard by `onFirstRows`. An unchanged list is not read again.
 */
export async function readList<T>(path: string, decode: (data: unknown) => T[], options: ListOptions<T> = {}): Promise<ApiOutcome<T[]>> {
  const { onFirstRows, ...request } = options;
  const kept = keptLists.get(path);
  // no-store: the browser must hand the 304 over rather than answer from its own cache.
  const sent = kept
    ? await send('GET', path, undefined, { ...request, headers: { ...request.headers, 'If-None-Match': kept.etag } }, 'no-store')
    : await send('GET', path, undefined, request);
  if ('kind' in sent) return sent;
  if (kept && sent.status === 304) return kept.outcome as ApiOutcome<T[]>;
  const outcome = await read(sent, (response) => decodeListStream(response.body, decode, { signal: request.signal, onFirstRows }));
  const etag = sent.headers.get('ETag');
  if (outcome.kind === 'ok' && etag) keptLists.set(path, { etag, outcome });
  else keptLists.delete(path);
  return outcome;
}

/** Called on sign-out, with the rest of the session's memory. */
export function forgetKeptLists(): void {
  keptLists.clear();
}

/** Anything but success. */
export type Failure = Exclude<ApiOutcome, { kind: 'ok' }>;

/** A success whose body is read by `decode`; anything else as it came. */
export function decoded<T, A = unknown>(outcome: ApiOutcome<A>, decode: (data: A) => T): ApiOutcome<T> {
  return outcome.kind === 'ok' ? { ...outcome, data: decode(outcome.data) } : outcome;
}

/** The text a screen shows after its prefix for anything but success. */
export function outcomeText(outcome: Failure): string {
  return outcome.kind === 'refused' ? outcome.text : outcome.message;
}

/**
 * How a screen words a refusal: a prefix followed by the answer's text, or a
 * fixed text of its own in place of the answer's.
 */
export type RefusalWords = string | { readonly fixed: string };

/**
 * A refusal in the screen's words; a request that got no answer shows the
 * network prefix and the error instead (the warehouse words it
 * "Помилка зв'язку: ", some screens show the bare error with "").
 */
export function failureText(refused: RefusalWords, failure: Failure, networkPrefix = 'Помилка мережі: '): string {
  if (failure.kind === 'failed') return networkPrefix + failure.message;
  return typeof refused === 'string' ? refused + failure.text : refused.fixed;
}

/** Why a list could not be read: the refusal's status or the error, after the screen's prefix. */
export function loadFailureText(prefix: string, failure: Failure): string {
  return prefix + (failure.kind === 'refused' ? `Помилка API: статус ${failure.status}` : failure.message);
}

export const api = {
  get: <T = unknown>(path: string, options?: RequestOptions) => apiRequest<T>('GET', path, undefined, options),
  list: readList,
  post: <T = unknown>(path: string, body?: unknown, options?: RequestOptions) => apiRequest<T>('POST', path, body, options),
  put: <T = unknown>(path: string, body?: unknown, options?: RequestOptions) => apiRequest<T>('PUT', path, body, options),
  delete: <T = unknown>(path: string, options?: RequestOptions) => apiRequest<T>('DELETE', path, undefined, options),
};
