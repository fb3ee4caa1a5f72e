import { useMessageBox } from '../../../ui/MessageBox';
import type { LoadIntoCalculatorProps } from '../drafts/ColdCalculationsView';
import type { RepeatOrder } from './repeatOrders';
import { loadedMessage, loadFailedMessage, loadTemplate } from './templateLoader';

/** Loads a repeat order or a template into the calculator, telling the manager how it went. */
export function useTemplateLoading({ form, refs, onLoaded }: LoadIntoCalculatorProps) {
  const { showMessage } = useMessageBox();
  return async (record: RepeatOrder) => {
    const outcome = loadTemplate(form, record.jsonData, refs);
    if (!outcome.ok) {
      await showMessage(loadFailedMessage(outcome.error));
      return;
    }
    await showMessage(loadedMessage(record.orderName));
    onLoaded({ form: outcome.form, asSaved: outcome.asSaved });
  };
}
