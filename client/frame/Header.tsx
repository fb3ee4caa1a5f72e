import { Bell, LogOut, Moon, RefreshCw, ShieldAlert, ShieldCheck, Sun, Wifi, WifiOff } from 'lucide-react';
import { IconButton } from '../ui/IconButton';
import { HeaderClock } from './HeaderClock';
import { sectionTitle } from './sections';
import type { Theme } from './sessionStore';
import type { SecurityStatus } from './useSignOutAfterRefusal';

export interface HeaderProps {
  readonly activeTab: string;
  readonly onRefresh: () => void;
  readonly isRefreshing: boolean;
  readonly username: string;
  readonly role: string;
  readonly onLogout: () => void;
  readonly theme: Theme;
  readonly onToggleTheme: () => void;
  readonly isApiConnected: boolean;
  readonly securityStatus?: SecurityStatus;
}

// Texts of the link indicators that only wide windows have room for.
const wideOnly = 'sr-only min-[1400px]:not-sr-only';

const iconButton = 'theme-fade rounded-xl p-1.5 text-slate-400 hover:bg-slate-800 hover:text-slate-100 md:p-2';

export function Header(props: HeaderProps) {
  const { activeTab, onRefresh, isRefreshing, username, role, onLogout, theme, onToggleTheme } = props;
  const initial = (Array.from(username)[0] ?? '').toUpperCase();

  return (
    <header className="theme-fade sticky top-0 z-30 flex h-16 shrink-0 items-center justify-between gap-3 border-b border-slate-800 bg-slate-900/80 px-4 backdrop-blur md:px-6">
      {/* Below 1280 px the title stands over "System Active" to leave room for the controls. */}
      <div className="flex min-w-0 flex-col xl:flex-row xl:items-center xl:gap-3">
        <h1 className="truncate text-base font-bold text-slate-50 xl:text-lg">{sectionTitle(activeTab)}</h1>
        <span className="hidden shrink-0 items-center gap-2 whitespace-nowrap text-xs text-slate-500 sm:flex">
          <span className="h-1.5 w-1.5 rounded-full bg-slate-500" aria-hidden="true" />
          System Active
        </span>
      </div>

      <div className="flex shrink-0 items-center gap-1 md:gap-3">
        {/* The header cannot hold every text beside a full sidebar on mid-size windows: below
            1400 px the link indicators keep their symbols and colours and move their words to
            the tooltip and the accessible name; below 1280 px the clock gives way too. */}
        <div className="hidden items-center gap-3 md:flex">
          <LinkIndicator connected={props.isApiConnected} />
          <SecurityBadge status={props.securityStatus} />
        </div>
        <HeaderClock />
        <IconButton label="Оновити панель" onClick={onRefresh} className={iconButton}>
          <RefreshCw size={18} className={isRefreshing ? 'animate-spin' : ''} aria-hidden="true" />
        </IconButton>
        <IconButton label="Сповіщення" className={`${iconButton} relative`}>
          <Bell size={18} aria-hidden="true" />
          <span className="absolute right-1.5 top-1.5 h-2 w-2 rounded-full bg-blue-500" aria-hidden="true" />
        </IconButton>
        <IconButton
          label={theme === 'dark' ? 'Переключити на світлу тему' : 'Переключити на темну тему'}
          onClick={onToggleTheme}
          className={iconButton}
        >
          {theme === 'dark' ? (
            <Sun size={18} className="text-amber-400" aria-hidden="true" />
          ) : (
            <Moon size={18} className="text-indigo-500" aria-hidden="true" />
          )}
        </IconButton>

        <div className="ml-1 flex items-center gap-2 border-l border-slate-800 pl-2 md:gap-3 md:pl-3">
          <div className="hidden text-right sm:block">
            <div className="max-w-24 truncate text-sm font-bold text-slate-100 xl:max-w-40" data-testid="header-username">
              {username}
            </div>
            <div className="max-w-24 truncate text-[10px] uppercase tracking-widest text-slate-500 xl:max-w-40" data-testid="header-role">
              {role}
            </div>
          </div>
          <div
            className="flex h-9 w-9 items-center justify-center rounded-lg bg-gradient-to-br from-blue-500 to-indigo-600 font-bold text-white"
            aria-hidden="true"
          >
            {initial}
          </div>
          <IconButton label="Вийти з системи" onClick={onLogout} className="theme-fade rounded-xl p-1.5 text-slate-400 hover:bg-red-500/10 hover:text-red-500 md:p-2">
            <LogOut size={18} aria-hidden="true" />
          </IconButton>
        </div>
      </div>
    </header>
  );
}

function LinkIndicator({ connected }: { connected: boolean }) {
  return connected ? (
    <span title="API Connected" className="flex items-center gap-1.5 text-xs font-semibold text-emerald-500">
      <Wifi size={16} className="animate-pulse" aria-hidden="true" />
      <span className={`animate-pulse ${wideOnly}`}>API Connected</span>
    </span>
  ) : (
    <span title="API Disconnected" className="flex items-center gap-1.5 text-xs font-semibold text-rose-500">
      <WifiOff size={16} aria-hidden="true" />
      <span className={wideOnly}>API Disconnected</span>
    </span>
  );
}

function SecurityBadge({ status }: { status?: SecurityStatus }) {
  if (status === 'compromised') {
    return (
      <span title="Compromised" className="flex animate-pulse items-center gap-1.5 rounded-full border border-rose-500/40 bg-rose-500/10 px-2 py-1 text-xs font-bold uppercase tracking-widest text-rose-500 min-[1400px]:px-3">
        <ShieldAlert size={14} aria-hidden="true" />
        <span className={wideOnly}>Compromised</span>
      </span>
    );
  }
  if (status === 'unsecured') {
    return (
      <span title="Unsecured" className="flex items-center gap-1.5 rounded-full border border-amber-500/40 bg-amber-500/10 px-2 py-1 text-xs font-semibold uppercase text-amber-500 min-[1400px]:px-3">
        <ShieldAlert size={14} aria-hidden="true" />
        <span className={wideOnly}>Unsecured</span>
      </span>
    );
  }
  return (
    <span title="Secure (JWT)" className="flex items-center gap-1.5 rounded-full border border-blue-500/40 bg-blue-500/10 px-2 py-1 text-xs font-semibold text-blue-500 min-[1400px]:px-3">
      <ShieldCheck size={14} aria-hidden="true" />
      <span className={wideOnly}>Secure (JWT)</span>
    </span>
  );
}
