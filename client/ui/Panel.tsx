import type { HTMLAttributes } from 'react';

/** The neutral card surface that screens draw their blocks on; follows the theme. */
export function Panel({ className = '', ...rest }: HTMLAttributes<HTMLElement>) {
  return <section className={`theme-fade rounded-2xl border border-slate-800 bg-slate-900/60 shadow-sm ${className}`} {...rest} />;
}
