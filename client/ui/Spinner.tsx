import { LoaderCircle } from 'lucide-react';

/** A spinning loader symbol; decorative, so the surrounding text says what is loading. */
export function Spinner({ size = 20, className = '' }: { size?: number; className?: string }) {
  return <LoaderCircle size={size} className={`animate-spin ${className}`} aria-hidden="true" />;
}

/** What a lazily loaded screen shows while its chunk arrives. */
export function ScreenLoading() {
  return (
    <div className="flex justify-center py-24 text-blue-500" role="status" aria-label="Завантаження">
      <Spinner size={32} />
    </div>
  );
}
