import type { Ref } from 'react';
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
  /** The section's title, which takes the focus when a section opens. */
  readonly headingRef?: Ref<HTMLHeadingElement>;
}

// The header is a size container: how much room it has depends on the window
// and on the sidebar. From 1280 px windows up every word is shown; to make room
// beside a full sidebar, a narrow header stacks "System Active" under the title,
// the link state over the security badge and the date over the time, and only
// a header of 1320 px or more puts each of them on one line. Below 1280 px the
// link indicators keep their symbols and colours and give their words to the
// tooltip and the accessible name, and below 1024 px the clock gives way.
const wordsFromXl = 'sr-only xl:not-sr-only';

const iconButton = 'theme-fade rounded-xl p-1.5 text-slate-400 hover:bg-slate-800 hover:text-slate-100';

export function Header(props: HeaderProps) {
  const { activeTab, onRefresh, isRefreshing, username, role, onLogout, theme, onToggleTheme } = props;
  const initial = (Array.from(username)[0] ?? '').toUpperCase();

  return (
    <header className="theme-fade @container sticky top-0 z-30 h-16 shrink-0 border-b border-slate-800 bg-slate-900/80 backdrop-blur">
      <div className="flex h-full items-center justify-between gap-3 px-4 @min-[1320px]:px-6">
        <div className="flex min-w-0 flex-col @min-[1320px]:flex-row @min-[1320px]:items-center @min-[1320px]:gap-3">
          <h1
            ref={props.headingRef}
            tabIndex={-1}
            className="truncate outline-none text-base font-bold text-slate-50 @min-[1320px]:text-lg"
          >
            {sectionTitle(activeTab)}
          </h1>
          <span className="hidden shrink-0 items-center gap-2 whitespace-nowrap text-xs text-slate-500 sm:flex">
            <span className="h-1.5 w-1.5 rounded-full bg-slate-500" aria-hidden="true" />
            System Active
          </span>
        </div>

        <div className="flex shrink-0 items-center gap-1 md:gap-1.5 xl:gap-2 @min-[1320px]:gap-3">
          <div className="hidden items-center gap-2 md:flex xl:flex-col xl:items-end xl:gap-1 @min-[1320px]:flex-row @min-[1320px]:items-center @min-[1320px]:gap-3">
            <LinkIndicator connected={props.isApiConnected} />
            <SecurityBadge status={props.securityStatus} />
          </div>
          <HeaderClock className="hidden w-[10ch] text-right text-xs leading-tight lg:block @min-[1320px]:w-auto @min-[1320px]:whitespace-nowrap @min-[1320px]:text-sm" />
          <IconButton label="Оновити панель" onClick={onRefresh} className={iconButton}>
            <RefreshCw size={18} className={isRefreshing ? 'animate-spin' : ''} aria-hidden="true" />
          </IconButton>
          <IconButton label="Сповіщення" className={`${iconButton} relative`}>
            <Bell size={18} aria-hidden="true" />
            <span className="absolute right-1 top-1 h-2 w-2 rounded-full bg-blue-500" aria-hidden="true" />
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

          <div className="ml-1 flex items-center gap-2 border-l border-slate-800 pl-2 md:pl-3">
            <div className="hidden text-right sm:block">
              <div
                className="max-w-24 truncate text-sm font-bold text-slate-100 xl:max-w-32 @min-[1320px]:max-w-40"
                data-testid="header-username"
              >
                {username}
              </div>
              <div
                className="max-w-24 truncate text-[10px] uppercase tracking-widest text-slate-500 xl:max-w-32 @min-[1320px]:max-w-40"
                data-testid="header-role"
              >
                {role}
              </div>
            </div>
            <div
              className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg bg-gradient-to-br from-blue-500 to-indigo-600 font-bold text-white"
              aria-hidden="true"
            >
              {initial}
            </div>
            <IconButton
              label="Вийти з системи"
              onClick={onLogout}
              className="theme-fade rounded-xl p-1.5 text-slate-400 hover:bg-red-500/10 hover:text-red-500"
            >
              <LogOut size={18} aria-hidden="true" />
            </IconButton>
          </div>
        </div>
      </div>
    </header>
  );
}

function LinkIndicator({ connected }: { connected: boolean }) {
  return connected ? (
    <span title="API Connected" className="flex items-center gap-1.5 text-xs font-semibold text-emerald-500">
      <Wifi size={16} className="animate-pulse" aria-hidden="true" />
      <span className={`animate-pulse-text ${wordsFromXl}`}>API Connected</span>
    </span>
  ) : (
    <span title="API Disconnected" className="flex items-center gap-1.5 text-xs font-semibold text-rose-500">
      <WifiOff size={16} aria-hidden="true" />
      <span className={wordsFromXl}>API Disconnected</span>
    </span>
  );
}

function SecurityBadge({ status }: { status?: SecurityStatus }) {
  if (status === 'compromised') {
    return (
      <span
        title="Compromised"
        className="flex animate-pulse-text items-center gap-1.5 rounded-full border border-rose-500/40 bg-rose-500/10 px-2 py-1 text-xs font-bold uppercase tracking-widest text-rose-500 xl:px-2.5"
      >
        <ShieldAlert size={14} aria-hidden="true" />
        <span className={wordsFromXl}>Compromised</span>
      </span>
    );
  }
  if (status === 'unsecured') {
    return (
      <span
        title="Unsecured"
        className="flex items-center gap-1.5 rounded-full border border-amber-500/40 bg-amber-500/10 px-2 py-1 text-xs font-semibold uppercase text-amber-500 xl:px-2.5"
      >
        <ShieldAlert size={14} aria-hidden="true" />
        <span className={wordsFromXl}>Unsecured</span>
      </span>
    );
  }
  return (
    <span
      title="Secure (JWT)"
      className="flex items-center gap-1.5 rounded-full border border-blue-500/40 bg-blue-500/10 px-2 py-1 text-xs font-semibold text-blue-500 xl:px-2.5"
    >
      <ShieldCheck size={14} aria-hidden="true" />
      <span className={wordsFromXl}>Secure (JWT)</span>
    </span>
  );
}
