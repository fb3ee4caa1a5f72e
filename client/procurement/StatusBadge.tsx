import { Badge } from '../ui/Badge';
import { statusLook } from './requestStatus';

export function StatusBadge({ status }: { status: string | null }) {
  const { text, tone } = statusLook(status);
  return <Badge tone={tone}>{text}</Badge>;
}
