import { Badge } from '../../ui/Badge';
import { statusBadge } from './statusBadge';

export function StatusBadge({ status, wrap = false }: { status: string | null; wrap?: boolean }) {
  const { text, tone, pulse } = statusBadge(status);
  return (
    <Badge tone={tone} wrap={wrap} className={pulse ? 'animate-pulse-text' : ''}>
      {text}
    </Badge>
  );
}
