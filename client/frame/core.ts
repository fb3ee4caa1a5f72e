// The bridge module: forwards one command call to the host bridge's call
// operation and returns its promise. Kept tiny; it is its own chunk.

interface HostBridge {
  invoke(command: string, args: unknown, options?: unknown): Promise<unknown>;
}

export function invoke<T = unknown>(command: string, args: Record<string, unknown>, options?: unknown): Promise<T> {
  const bridge = (window as unknown as Record<string, HostBridge | undefined>).__KORVANT_HOST__;
  if (!bridge || typeof bridge.invoke !== 'function') {
    return Promise.reject(new Error('The desktop host bridge is not available'));
  }
  return bridge.invoke(command, args, options) as Promise<T>;
}
