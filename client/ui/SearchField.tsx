import { Search } from 'lucide-react';

// The quick-search box over a list: a magnifier inside the field; the text is
// handed on as typed (the list decides how to match it).

export interface SearchFieldProps {
  readonly value: string;
  readonly onChange: (text: string) => void;
  readonly label?: string;
  /** Room for a longer placeholder. */
  readonly wide?: boolean;
}

export function SearchField({ value, onChange, label = 'Швидкий пошук', wide = false }: SearchFieldProps) {
  return (
    // A row too tight for the whole field may narrow it (min-w-0) rather than break.
    <div className="relative min-w-0">
      <Search size={16} className="pointer-events-none absolute top-1/2 left-3 -translate-y-1/2 text-slate-500" aria-hidden="true" />
      <input
        type="search"
        aria-label={label}
        placeholder={`${label}...`}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className={`theme-fade ${wide ? 'w-[28rem] max-w-full' : 'w-52'} rounded-xl border border-slate-700 bg-slate-950 py-2 pr-3 pl-9 text-sm text-slate-100 placeholder:text-slate-500 outline-none focus:border-blue-500 focus:ring-2 focus:ring-blue-500/30`}
      />
    </div>
  );
}
