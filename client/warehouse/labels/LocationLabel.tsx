import type { Rack } from '../wmsRecords';
import { QrLabel } from './QrLabel';

// The label stuck on a storage place: its name large enough to read from the
// aisle, and its code to scan.

export function LocationLabel({ location }: { location: Rack }) {
  return (
    <div data-label="location" className="flex h-[374px] w-[374px] flex-col items-center justify-between bg-white p-6 text-black">
      <div className="text-center text-[15px] leading-tight font-black tracking-widest text-gray-500 uppercase">VESTORIN WMS</div>
      <div className="my-4 max-w-full text-center font-mono text-[72px] leading-none font-black tracking-wider break-all">
        {location.Name}
      </div>
      <div className="my-2">
        <QrLabel text={location.Barcode} size={130} />
      </div>
      <div className="text-center text-[15px] leading-tight font-bold tracking-wide text-gray-700 uppercase">
        Стелаж локації складського обліку
      </div>
    </div>
  );
}
