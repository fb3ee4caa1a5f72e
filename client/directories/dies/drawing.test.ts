import { describe, expect, it } from 'vitest';
import { drawingDataUrl, drawingPayload, isPdfDataUrl } from './drawing';

const b64 = (bytes: number[] | string) => btoa(typeof bytes === 'string' ? bytes : String.fromCharCode(...bytes));
const PDF = b64('%PDF-1.4\n%%EOF');
const PNG = b64([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0]);
const GIF = b64('GIF89a....');
const JPEG = b64([0xff, 0xd8, 0xff, 0xe0, 0, 0x10]);

describe('stored drawings', () => {
  it.each([
    [null, null],
    ['', null],
    ['data:image/jpeg;base64,AAA', 'data:image/jpeg;base64,AAA'],
    [PDF, `data:application/pdf;base64,${PDF}`],
    ['iVBORw0KGgo', 'data:image/png;base64,iVBORw0KGgo'],
  ])('%j reads as the data URL %j', (stored, url) => {
    expect(drawingDataUrl(stored)).toBe(url);
  });

  it('counts only a PDF data URL as a PDF', () => {
    expect(isPdfDataUrl(drawingDataUrl(PDF))).toBe(true);
    expect(isPdfDataUrl(drawingDataUrl(PNG))).toBe(false);
    expect(isPdfDataUrl(null)).toBe(false);
  });

  it.each([
    [PDF, 'application/pdf', 'pdf'],
    ['AAAA', 'image/png', 'png'],
    [`data:image/jpeg;base64,${JPEG}`, 'image/jpeg', 'jpg'],
    [`data:image/gif;base64,${GIF}`, 'image/gif', 'png'],
    [`data:application/pdf;base64,${PDF}`, 'application/pdf', 'pdf'],
  ])('%s opens as %s with the extension %s', (stored, mediaType, extension) => {
    expect(drawingPayload(stored)).toMatchObject({ mediaType, extension });
  });
});
