import type { ButtonHTMLAttributes, ReactNode } from 'react';

// Icon-only buttons carry their tooltip as `title` and the same text as their
// accessible name, so a pointer user and a screen reader get one label.
export interface IconButtonProps extends Omit<ButtonHTMLAttributes<HTMLButtonElement>, 'title' | 'aria-label'> {
  readonly label: string;
  readonly children: ReactNode;
}

export function IconButton({ label, children, className = '', type = 'button', ...rest }: IconButtonProps) {
  return (
    <button type={type} title={label} aria-label={label} className={className} {...rest}>
      {children}
    </button>
  );
}
