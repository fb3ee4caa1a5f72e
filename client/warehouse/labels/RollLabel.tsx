import type { ReactNode } from 'react';
import type { Roll } from '../wmsRecords';
import type { PrintedFigures } from './labelFigures';
import { QrLabel } from './QrLabel';

// The label of one roll. Its badge always reads "НА СКЛАДІ": a label is
// printed for a roll that is being put away, whatever its status says later.

function Figure({ caption, children }: { caption: string; children: ReactNode }) {
  return (
    <div>
      <div className="text-[10px] leading-tight font-black text-gray-500 uppercase">{caption}</div>
      <div className="font-mono leading-none font-black">{children}</div>
    </div>
  );
}

const Unit = ({ children }: { children: string }) => <span className="font-sans text-[18px] font-bold"> {children}</span>;

export function RollLabel({ roll, figures, date }: { roll: Roll; figures: PrintedFigures; date: string }) {
  return (
    <div data-label="roll" className="flex h-[394px] w-[394px] flex-col justify-between bg-white px-3 py-4 text-black">
      <div className="flex w-full items-center justify-between border-b-2 border-black pb-1.5">
        <span className="text-[13px] font-black tracking-widest">VESTORIN WMS (РУЛОН)</span>
        <span className="rounded bg-green-600 px-2 py-0.5 text-[11px] font-black tracking-wide text-white">НА СКЛАДІ</span>
      </div>
      <div className="w-full py-2 text-center text-[18px] leading-tight font-black break-words uppercase">{roll.MaterialName}</div>
      <div className="flex w-full flex-1 items-start border-t-2 border-black pt-3">
        <QrLabel text={roll.Barcode} size={170} />
        <div className="ml-4 flex min-w-0 flex-1 flex-col justify-between self-stretch">
          <Figure caption="Кількість (м.п.):">
            <span className="text-[30px]">{figures.linearMetres}</span>
            <Unit>м.п.</Unit>
          </Figure>
          <Figure caption="Вага:">
            <span className="text-[30px]">{figures.kilograms}</span>
            <Unit>кг</Unit>
          </Figure>
          <Figure caption="Площа:">
            <span className="text-[30px]">{figures.squareMetres}</span>
            <Unit>м²</Unit>
          </Figure>
          <Figure caption="Дата надходження:">
            <span className="text-[24px]">{date}</span>
          </Figure>
        </div>
      </div>
    </div>
  );
}
