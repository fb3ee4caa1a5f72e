import type { LoadIntoCalculatorProps } from '../drafts/ColdCalculationsView';

export function RepeatOrdersView(_props: LoadIntoCalculatorProps) {
  return <p>Повторні замовлення</p>;
}
