import { useCallback, useEffect, useRef, useState } from 'react';
import { CircleAlert, CircleCheck, X } from 'lucide-react';

// The one banner of the sections that report with banners: a success banner
// stays 4 s, an error banner 5 s; a new message replaces the shown one and
// starts its own time.
//
//   const banner = useBanner();
//   banner.showError('Помилка: ' + text);
//   <Banner banner={banner} />

export const SUCCESS_BANNER_MS = 4000;
export const ERROR_BANNER_MS = 5000;

export interface BannerMessage {
  readonly kind: 'success' | 'error';
  readonly text: string;
}

export interface BannerState {
  readonly message: BannerMessage | null;
  showSuccess(text: string): void;
  showError(text: string): void;
  clear(): void;
}

export function useBanner(): BannerState {
  const [message, setMessage] = useState<BannerMessage | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  const clear = useCallback(() => {
    clearTimeout(timer.current);
    setMessage(null);
  }, []);

  const show = useCallback((kind: BannerMessage['kind'], text: string) => {
    clearTimeout(timer.current);
    setMessage({ kind, text });
    timer.current = setTimeout(() => setMessage(null), kind === 'success' ? SUCCESS_BANNER_MS : ERROR_BANNER_MS);
  }, []);

  useEffect(() => () => clearTimeout(timer.current), []);

  const showSuccess = useCallback((text: string) => show('success', text), [show]);
  const showError = useCallback((text: string) => show('error', text), [show]);
  return { message, showSuccess, showError, clear };
}

/** A banner state for a message that stays until `clear` (e.g. why a list did not load). */
export function stickyBanner(text: string | null, clear: () => void): BannerState {
  return { message: text === null ? null : { kind: 'error', text }, showSuccess: () => {}, showError: () => {}, clear };
}

/**
 * Two live regions, one for successes (`status`) and one for errors
 * (`alert`), kept in the page while no message is shown so that a screen
 * reader hears each message put into them. An empty region is visually
 * hidden out of the flow and takes no room; `className` places the shown
 * banner in its parent (e.g. a grid span or margins).
 */
export function Banner({ banner, className = '' }: { banner: BannerState; className?: string }) {
  const { message } = banner;
  return (
    <>
      <LiveBanner role="status" message={message?.kind === 'success' ? message : null} onClose={banner.clear} className={className} />
      <LiveBanner role="alert" message={message?.kind === 'error' ? message : null} onClose={banner.clear} className={className} />
    </>
  );
}

function LiveBanner({
  role,
  message,
  onClose,
  className,
}: {
  role: 'status' | 'alert';
  message: BannerMessage | null;
  onClose: () => void;
  className: string;
}) {
  const success = role === 'status';
  const Icon = success ? CircleCheck : CircleAlert;
  const shown = `flex items-start gap-3 rounded-xl border px-4 py-3 text-sm font-medium ${
    success ? 'border-emerald-500/30 bg-emerald-500/10 text-emerald-500' : 'border-rose-500/30 bg-rose-500/10 text-rose-500'
  } ${className}`;
  return (
    <div role={role} className={message ? shown : 'sr-only'}>
      {message && (
        <>
          <Icon size={18} className="mt-0.5 shrink-0" aria-hidden="true" />
          <span className="grow whitespace-pre-wrap break-words">{message.text}</span>
          <button type="button" title="Закрити" aria-label="Закрити" onClick={onClose} className="shrink-0 opacity-70 hover:opacity-100">
            <X size={16} aria-hidden="true" />
          </button>
        </>
      )}
    </div>
  );
}
