import type { ChangeReporter } from '../../frame/changes';
import { stockRequests } from '../stockRequests';

// Releasing what one order holds, after the user agrees. Shared by the
// reserved list and by one material's reservations, each telling the outcome
// where it is looked at.

export const RELEASE_QUESTION = 'Ви впевнені, що хочете зняти резерв для цього замовлення?';

export async function releaseReservation(
  orderId: number,
  askYesNo: (question: string) => Promise<boolean>,
  changes: ChangeReporter,
): Promise<void> {
  if (!(await askYesNo(RELEASE_QUESTION))) return;
  await changes.send(stockRequests.cancelReservation(orderId), { refused: 'Помилка: ', done: 'Резерв успішно знято!' });
}
