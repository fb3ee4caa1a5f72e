import { useMemo } from 'react';
import { encodeQrSymbol, symbolPath } from './qrSymbol';

// A code as a QR symbol with the same text printed beneath it. The box is
// white in both themes: it is paper, and its inner space is the quiet zone
// that the symbol itself leaves out.

export function QrLabel({ text, size = 110 }: { text: string; size?: number }) {
  const symbol = useMemo(() => encodeQrSymbol(text), [text]);
  return (
    <div className="inline-flex flex-col items-center rounded-lg border-2 border-gray-200 bg-white p-2">
      <div className="bg-white p-[2px]">
        <svg
          data-qr-symbol
          width={size}
          height={size}
          viewBox={symbol ? `0 0 ${symbol.size} ${symbol.size}` : undefined}
          shapeRendering="crispEdges"
          role="img"
          aria-label={text}
          className="block"
        >
          <rect width="100%" height="100%" fill="#FFFFFF" />
          {symbol && <path d={symbolPath(symbol)} fill="#000000" />}
        </svg>
      </div>
      <div className="mt-1 max-w-full rounded border border-gray-300 bg-gray-100 px-1.5 font-mono text-[10px] leading-tight font-black break-all text-black">
        {text}
      </div>
    </div>
  );
}
