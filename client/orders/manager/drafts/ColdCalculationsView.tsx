import type { CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';

export interface LoadIntoCalculatorProps {
  /** The calculator's form as it stands; a load fills it. */
  form: CalculatorForm;
  refs: ManagerReferences;
  /** Takes the filled form: the section applies the colour count rule and shows the calculator's overview. */
  onLoaded: (next: CalculatorForm) => void;
}

export function ColdCalculationsView(_props: LoadIntoCalculatorProps) {
  return <p>Холодні прорахунки</p>;
}
