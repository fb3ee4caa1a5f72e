// While a user is signed in, every answer of the page's fetch passes through
// here unchanged; a 401 or 403 to any request (the connectivity probe
// included) tells the root that the session is no longer accepted.

export function isRefusedAccess(status: number): boolean {
  return status === 401 || status === 403;
}

/** Wraps window.fetch; the returned function puts the original back. */
export function watchRefusedAccess(onRefused: () => void): () => void {
  const original = window.fetch;
  const watched: typeof window.fetch = async (...args) => {
    const response = await original.apply(window, args);
    if (isRefusedAccess(response.status)) onRefused();
    return response;
  };
  window.fetch = watched;
  return () => {
    // Only undo our own wrapping; someone may have wrapped it again since.
    if (window.fetch === watched) window.fetch = original;
  };
}
