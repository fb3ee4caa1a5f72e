import { statusLook } from './requestStatus';

export function StatusBadge({ status }: { status: string | null }) {
  const { text, badge } = statusLook(status);
  return <span className={`inline-block whitespace-nowrap rounded-full border px-2.5 py-0.5 text-xs font-semibold ${badge}`}>{text}</span>;
}
