import type { AppliedRow, CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';

/** Opened only after the calculator checked sizes and repeat; mounted afresh on every opening. */
export function PriceMatrixDialog(_props: {
  form: CalculatorForm;
  refs: ManagerReferences;
  onApply: (row: AppliedRow) => void;
  onClose: () => void;
}) {
  return null;
}
