import { ChevronLeft, Menu } from 'lucide-react';
import { IconButton } from '../ui/IconButton';
import { SECTIONS, type Section, type TabId } from './sections';

export interface SidebarProps {
  readonly activeTab: string;
  readonly setActiveTab: (id: TabId) => void;
  readonly collapsed: boolean;
  readonly setCollapsed: (collapsed: boolean) => void;
}

export function Sidebar({ activeTab, setActiveTab, collapsed, setCollapsed }: SidebarProps) {
  const main = SECTIONS.filter((section) => !section.bottom);
  const bottom = SECTIONS.filter((section) => section.bottom);
  const button = (section: Section) => (
    <SidebarButton
      key={section.id}
      section={section}
      active={section.id === activeTab}
      collapsed={collapsed}
      onSelect={() => {
        if (section.id !== activeTab) setActiveTab(section.id);
      }}
    />
  );

  return (
    <aside
      className={`sidebar-motion fixed inset-y-0 left-0 z-40 flex flex-col border-r border-slate-800 bg-slate-900 ${collapsed ? 'w-16' : 'w-64'}`}
    >
      <div className={`flex h-16 shrink-0 items-center border-b border-slate-800 px-3 ${collapsed ? 'justify-center' : 'justify-between'}`}>
        {!collapsed && (
          <span className="bg-gradient-to-r from-blue-500 via-indigo-500 to-purple-500 bg-clip-text pl-2 text-xl font-black tracking-[0.2em] text-transparent">
            VESTORIN
          </span>
        )}
        <IconButton
          label={collapsed ? 'Розгорнути меню' : 'Згорнути меню'}
          onClick={() => setCollapsed(!collapsed)}
          className="theme-fade rounded-lg p-2 text-slate-400 hover:bg-slate-800 hover:text-slate-100"
        >
          {collapsed ? <Menu size={20} aria-hidden="true" /> : <ChevronLeft size={20} aria-hidden="true" />}
        </IconButton>
      </div>
      {/* When collapsed, the hover tags stick out to the right, so nothing may clip them. */}
      <nav aria-label="Розділи" className={`flex grow flex-col justify-between py-3 ${collapsed ? '' : 'overflow-y-auto'}`}>
        <ul className="space-y-1 px-2">{main.map(button)}</ul>
        <ul className="mt-4 space-y-1 border-t border-slate-800 px-2 pt-3">{bottom.map(button)}</ul>
      </nav>
    </aside>
  );
}

function SidebarButton({
  section,
  active,
  collapsed,
  onSelect,
}: {
  section: Section;
  active: boolean;
  collapsed: boolean;
  onSelect: () => void;
}) {
  const Icon = section.icon;
  return (
    <li>
      <button
        type="button"
        onClick={onSelect}
        aria-label={section.label}
        aria-current={active ? 'page' : undefined}
        className={`theme-fade group relative flex w-full items-center gap-3 rounded-xl px-3 py-2.5 text-sm font-medium ${
          collapsed ? 'justify-center' : ''
        } ${active ? 'bg-blue-500/10 text-blue-500' : 'text-slate-400 hover:bg-slate-800 hover:text-slate-100'}`}
      >
        {active && <span className="absolute inset-y-1 left-0 w-1 rounded-r bg-blue-500" aria-hidden="true" />}
        <Icon size={20} className="shrink-0" aria-hidden="true" />
        {collapsed ? (
          <span
            role="tooltip"
            className="dark pointer-events-none invisible absolute left-full top-1/2 z-50 ml-3 -translate-y-1/2 whitespace-nowrap rounded-md border border-slate-700 bg-slate-900 px-2.5 py-1.5 text-xs font-semibold text-slate-50 opacity-0 shadow-lg transition-opacity group-hover:visible group-hover:opacity-100 group-focus-visible:visible group-focus-visible:opacity-100"
          >
            {section.label}
          </span>
        ) : (
          <span className="truncate">{section.label}</span>
        )}
      </button>
    </li>
  );
}
