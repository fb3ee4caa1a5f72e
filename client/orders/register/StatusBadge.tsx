import { statusBadge } from './statusBadge';

export function StatusBadge({ status, wrap = false }: { status: string | null; wrap?: boolean }) {
  const { text, className } = statusBadge(status);
  const shape = wrap ? 'max-w-[8.5rem] rounded-lg leading-tight' : 'whitespace-nowrap rounded-full';
  return <span className={`inline-block border px-2.5 py-0.5 text-xs font-semibold ${shape} ${className}`}>{text}</span>;
}
