import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import { inputClass, labelClass } from './controls';
import { formatEntry } from './format';
import { numberProblem, readNumber, refusedWhileTyping, type NumberRules } from './numberEntry';

// The one number field of the client. It keeps the text as typed, reads it by
// the one entry rule and says at the field, in words tied to it, why a text
// is refused. The refusal is also the field's validity, so a form cannot be
// sent while one of its number fields holds it; what the user typed stays.

interface NumberInputBase {
  /** A visible label tied to the field; without it give `aria-label`. */
  readonly label?: ReactNode;
  readonly 'aria-label'?: string;
  readonly id?: string;
  readonly rules?: NumberRules;
  /** Shown beside the field, e.g. the unit. */
  readonly adornment?: ReactNode;
  readonly placeholder?: string;
  readonly readOnly?: boolean;
  readonly disabled?: boolean;
  readonly autoFocus?: boolean;
  /** Classes of the outer element. */
  readonly className?: string;
  /** Classes of the input, in place of the client's usual input look. */
  readonly inputClassName?: string;
}

export interface NumberInputProps extends NumberInputBase {
  readonly text: string;
  readonly onText: (text: string) => void;
  /** Called when the field loses the focus. */
  readonly onBlur?: () => void;
}

/** A number field whose text the caller holds. */
export function NumberInput(props: NumberInputProps) {
  const { label, id: givenId, rules, adornment, text, onText, className = '', inputClassName = inputClass } = props;
  const ownId = useId();
  const id = givenId ?? ownId;
  const messageId = `${id}-problem`;
  const input = useRef<HTMLInputElement>(null);
  // Bounds and an empty required field are told once the field was left or
  // the form refused to send; text that is not a number at once.
  const [left, setLeft] = useState(false);
  const problem = numberProblem(text, rules);
  const told = problem !== null && (left || refusedWhileTyping(text, rules));

  useEffect(() => {
    input.current?.setCustomValidity(problem ?? '');
  }, [problem]);
  // A form that checks its fields itself (noValidate) still tells each refusal on sending.
  useEffect(() => {
    const form = input.current?.form;
    if (!form) return;
    const onSubmit = () => setLeft(true);
    form.addEventListener('submit', onSubmit);
    return () => form.removeEventListener('submit', onSubmit);
  }, []);

  const field = (
    <input
      ref={input}
      id={id}
      type="text"
      inputMode={rules?.whole ? 'numeric' : 'decimal'}
      autoComplete="off"
      aria-label={props['aria-label']}
      aria-required={rules?.required || undefined}
      aria-invalid={told || undefined}
      aria-describedby={told ? messageId : undefined}
      placeholder={props.placeholder}
      readOnly={props.readOnly}
      disabled={props.disabled}
      autoFocus={props.autoFocus}
      className={inputClassName}
      value={text}
      onChange={(event) => onText(event.target.value)}
      onBlur={() => {
        setLeft(true);
        props.onBlur?.();
      }}
      onInvalid={() => setLeft(true)}
    />
  );

  return (
    <div className={className}>
      {label !== undefined && (
        <label htmlFor={id} className={labelClass}>
          {label}
        </label>
      )}
      {adornment === undefined ? (
        field
      ) : (
        <div className="flex items-center gap-2">
          {field}
          <span className="shrink-0 text-sm text-slate-400">{adornment}</span>
        </div>
      )}
      {told && (
        <p id={messageId} className="mt-1 text-xs font-medium text-rose-500">
          {problem}
        </p>
      )}
    </div>
  );
}

export interface NumberValueInputProps extends NumberInputBase {
  readonly value: number;
  /**
   * An accepted text: its number, or null when the field was emptied, and the
   * text itself. A refused text is never handed on.
   */
  readonly onValue: (value: number | null, text: string) => void;
  /** Shows an empty field while the value is 0. */
  readonly blankZero?: boolean;
}

/**
 * A number field over a value the caller holds. While the field has the focus
 * it shows what is typed, so "12," is not rewritten under the keyboard; once
 * left with an accepted text it shows the value held, which a rule may have
 * changed (an emptied field taking its default). A refused text stays shown,
 * with its message, until it is mended.
 */
export function NumberValueInput({ value, onValue, blankZero = false, ...rest }: NumberValueInputProps) {
  const [typed, setTyped] = useState<string | null>(null);
  const text = typed ?? (blankZero && value === 0 ? '' : formatEntry(value));
  return (
    <NumberInput
      {...rest}
      text={text}
      onText={(next) => {
        setTyped(next);
        if (numberProblem(next, rest.rules) !== null) return;
        const reading = readNumber(next);
        onValue(reading.kind === 'number' ? reading.value : null, next);
      }}
      onBlur={() => {
        if (typed !== null && numberProblem(typed, rest.rules) === null) setTyped(null);
      }}
    />
  );
}

/**
 * The first field under `root` that holds a refused text, or null. Each
 * refused field is told at once (checking fires its `invalid` event) and the
 * first takes the focus, so an action that reads the fields' numbers can
 * stop instead of working from the last accepted ones.
 */
export function refusedField(root: Element | null): HTMLInputElement | null {
  let first: HTMLInputElement | null = null;
  for (const input of root?.querySelectorAll('input') ?? []) {
    if (!input.checkValidity()) first ??= input;
  }
  first?.focus();
  return first;
}
