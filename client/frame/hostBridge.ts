// The desktop host puts its bridge object into the page before any page
// script runs; its presence is how the client knows it runs inside the host.

export const HOST_BRIDGE_NAME = '__KORVANT_HOST__';

export function insideDesktopHost(): boolean {
  return typeof window !== 'undefined' && HOST_BRIDGE_NAME in window;
}

/**
 * Calls a native command of the host. The bridge module is a chunk of its own,
 * loaded on first use, so pages outside the host never fetch it.
 */
export async function callHostCommand<T = unknown>(command: string, args: Record<string, unknown>): Promise<T> {
  const { invoke } = await import('./core');
  return invoke<T>(command, args);
}
