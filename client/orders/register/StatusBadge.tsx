import { statusBadge } from './statusBadge';

export function StatusBadge({ status }: { status: string | null }) {
  const { text, className } = statusBadge(status);
  return (
    <span className={`inline-block whitespace-nowrap rounded-full border px-2.5 py-0.5 text-xs font-semibold ${className}`}>{text}</span>
  );
}
