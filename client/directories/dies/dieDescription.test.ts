import { describe, expect, it } from 'vitest';
import { dieDescriptionText } from './dieDescription';

describe('die description', () => {
  it('writes the twelve lines of a full die', () => {
    const text = dieDescriptionText({
      name: '00241 z88 279x77',
      z: 88,
      lengthRepeat: 77.5,
      heightFormat: 50,
      labelsAround: 3,
      labelsAcross: 2,
      gapRepeat: 15.63,
      gapFormat: 3,
      webWidth: 330,
      orderName: 'ТОВ Лан',
    });
    expect(text).toBe(
      [
        'Ніж/Штанець: 00241 z88 279x77',
        '--------------------------------------------------',
        '• Параметр Z: 88',
        '• Довжина по рапорту: 77.5 мм',
        '• Висота по формату: 50 мм',
        '• Етикеток по рапорту: 3 шт.',
        '• Кількість струмків: 2 шт.',
        '• Зазор по рапорту: 15.63 мм',
        '• Зазор по формату: 3 мм',
        '• Формат матеріалу БЕЗ металізації: 330 мм',
        '• Формат матеріалу З МЕТАЛІЗАЦІЄЮ: 335 мм',
        '• Примітка / Замовлення: ТОВ Лан',
      ].join('\n'),
    );
  });

  it('writes a dash for empty, null and 0, and keeps the unit', () => {
    const lines = dieDescriptionText({ name: '', z: 0, gapRepeat: 0, webWidth: null, orderName: null }).split('\n');
    expect(lines).toHaveLength(12);
    expect(lines[0]).toBe('Ніж/Штанець: —');
    expect(lines[2]).toBe('• Параметр Z: —');
    expect(lines[7]).toBe('• Зазор по рапорту: — мм');
    expect(lines[9]).toBe('• Формат матеріалу БЕЗ металізації: — мм');
    expect(lines[10]).toBe('• Формат матеріалу З МЕТАЛІЗАЦІЄЮ: — мм');
    expect(lines[11]).toBe('• Примітка / Замовлення: —');
  });
});
