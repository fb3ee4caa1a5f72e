// A page that draws the warehouse's labels and their print dialog alone, with
// the client's own styles, so browser tests and benchmarks can drive them
// without a back-end. Built by build.mjs; driven through window.labelsPage.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import '../../../client/frame/styles.css';
import { LabelPrintDialog, type LabelPrintDialogProps } from '../../../client/warehouse/labels/LabelPrintDialog';
import { QrLabel } from '../../../client/warehouse/labels/QrLabel';
import { encodeQrSymbol } from '../../../client/warehouse/labels/qrSymbol';

type DialogContent = Omit<LabelPrintDialogProps, 'onClose'>;

const root = createRoot(document.getElementById('root')!);
const painted = () => new Promise<void>((done) => requestAnimationFrame(() => setTimeout(done, 0)));

const labelsPage = {
  encode: encodeQrSymbol,

  /** QR labels of the given texts side by side, each in a box of its own with a test id. */
  showQr(texts: string[], size: number) {
    flushSync(() =>
      root.render(
        <div style={{ display: 'flex', flexWrap: 'wrap', gap: 24, padding: 24, background: '#fff' }}>
          {texts.map((text, index) => (
            <div key={index} data-testid={`qr-${index}`} style={{ padding: 16, background: '#fff' }}>
              <QrLabel text={text} size={size} />
            </div>
          ))}
        </div>,
      ),
    );
  },

  /** Opens the print dialog; resolves with the ms until the preview was painted. */
  async showDialog(content: DialogContent): Promise<number> {
    flushSync(() => root.render(null));
    await painted();
    const start = performance.now();
    flushSync(() => root.render(<LabelPrintDialog {...content} onClose={() => root.render(null)} />));
    await painted();
    return performance.now() - start;
  },

  /**
   * Presses "Друк" with window.open answering a stand-in window; resolves with
   * what was written into it, the target asked for and the ms the press took.
   */
  capturePrint(): { html: string; target: string | undefined; ms: number } {
    const written: string[] = [];
    let target: string | undefined;
    const open = window.open;
    window.open = ((_url?: string, name?: string) => {
      target = name;
      return { document: { open() {}, write: (text: string) => written.push(text), close() {} } } as unknown as Window;
    }) as typeof window.open;
    try {
      const button = Array.from(document.querySelectorAll('button')).find((b) => b.textContent === 'Друк')!;
      const start = performance.now();
      button.click();
      return { html: written.join(''), target, ms: performance.now() - start };
    } finally {
      window.open = open;
    }
  },
};

declare global {
  interface Window {
    labelsPage: typeof labelsPage;
  }
}
window.labelsPage = labelsPage;
