import { useState, type FormEvent, type ReactNode } from 'react';
import { Lock, LogIn, RefreshCw, ShieldAlert, User } from 'lucide-react';
import { BLANK_FIELDS_TEXT, signIn } from './login';

export interface LoginScreenProps {
  readonly onLoginSuccess: (username: string, role: string) => void;
}

// Always drawn in the dark theme (the `dark` class on its root), whatever
// theme the user chose for the main layout.
export function LoginScreen({ onLoginSuccess }: LoginScreenProps) {
  const [name, setName] = useState('');
  const [password, setPassword] = useState('');
  const [submitting, setSubmitting] = useState(false);
  const [error, setError] = useState('');

  const submit = async (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    if (submitting) return;
    if (name.trim() === '' || password.trim() === '') {
      setError(BLANK_FIELDS_TEXT);
      return;
    }
    setSubmitting(true);
    setError('');
    const result = await signIn(name, password);
    if (result.kind === 'signedIn') {
      // Stays "submitting" until the root replaces this screen.
      onLoginSuccess(result.username, result.role);
      return;
    }
    setError(result.text);
    setSubmitting(false);
  };

  return (
    <div
      className="dark relative flex min-h-full flex-col items-center justify-center bg-slate-950 bg-cover bg-center bg-no-repeat px-4 py-10 text-slate-100"
      style={{ backgroundImage: "url('/bg.jpg')" }}
    >
      <div className="absolute inset-0 bg-slate-950/40" aria-hidden="true" />
      <main className="relative w-full max-w-md rounded-3xl border border-slate-700/60 bg-slate-900/75 p-8 shadow-2xl backdrop-blur-xl">
        <div className="mx-auto mb-6 flex h-16 w-16 items-center justify-center rounded-2xl bg-gradient-to-br from-blue-500 to-indigo-600 text-white shadow-lg shadow-blue-900/40">
          <LogIn size={30} aria-hidden="true" />
        </div>
        <h1 className="mb-2 text-center text-2xl font-bold text-slate-50">Вхід в систему</h1>
        <p className="mb-6 text-center text-sm text-slate-400">Введіть свої облікові дані для авторизації в системі Korvant</p>

        {error !== '' && (
          <div
            role="alert"
            className="mb-5 flex items-start gap-3 rounded-xl border border-red-500/30 bg-red-500/10 px-4 py-3 text-sm text-red-300"
          >
            <ShieldAlert size={18} className="mt-0.5 shrink-0" aria-hidden="true" />
            <span className="whitespace-pre-wrap break-words">{error}</span>
          </div>
        )}

        <form onSubmit={submit} className="space-y-5">
          <Field id="login-name" label="Ім'я користувача" icon={<User size={18} aria-hidden="true" />}>
            <input
              id="login-name"
              type="text"
              autoComplete="username"
              required
              placeholder="Ім'я..."
              value={name}
              onChange={(event) => setName(event.target.value)}
              className={inputClass}
            />
          </Field>
          <Field id="login-password" label="Пароль" icon={<Lock size={18} aria-hidden="true" />}>
            <input
              id="login-password"
              type="password"
              autoComplete="current-password"
              required
              placeholder="••••••••"
              value={password}
              onChange={(event) => setPassword(event.target.value)}
              className={inputClass}
            />
          </Field>
          <button
            type="submit"
            disabled={submitting}
            className="flex w-full items-center justify-center gap-2 rounded-xl bg-gradient-to-r from-blue-600 to-indigo-600 px-4 py-3 font-bold text-white shadow-lg shadow-blue-900/30 transition hover:from-blue-500 hover:to-indigo-500 focus-visible:outline-2 focus-visible:outline-offset-2 focus-visible:outline-blue-400 disabled:cursor-not-allowed disabled:opacity-70"
          >
            {submitting ? (
              <>
                <RefreshCw size={18} className="animate-spin" aria-hidden="true" />
                Авторизація...
              </>
            ) : (
              <>
                <LogIn size={18} aria-hidden="true" />
                Увійти
              </>
            )}
          </button>
        </form>
      </main>
      <p translate="no" className="notranslate relative mt-6 font-mono text-xs uppercase tracking-widest text-slate-400">
        v1.0.154
      </p>
    </div>
  );
}

const inputClass =
  'w-full rounded-xl border border-slate-700 bg-slate-950/60 py-3 pl-11 pr-4 text-slate-100 placeholder:text-slate-500 outline-none transition focus:border-blue-500 focus:ring-2 focus:ring-blue-500/30';

function Field({ id, label, icon, children }: { id: string; label: string; icon: ReactNode; children: ReactNode }) {
  return (
    <div>
      <label htmlFor={id} className="mb-2 block text-sm font-medium text-slate-300">
        {label}
      </label>
      <div className="relative">
        <span className="pointer-events-none absolute left-4 top-1/2 -translate-y-1/2 text-slate-500">{icon}</span>
        {children}
      </div>
    </div>
  );
}
