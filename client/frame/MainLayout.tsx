import { Suspense } from 'react';
import { ScreenLoading } from '../ui/Spinner';
import { Header, type HeaderProps } from './Header';
import { sectionScreen } from './sections';
import { Sidebar, type SidebarProps } from './Sidebar';

export type MainLayoutProps = SidebarProps & HeaderProps;

// Sidebar at the left; to its right the header and the section area, which
// draws the active section's screen and drops the previous one (and all it loaded).
export function MainLayout(props: MainLayoutProps) {
  const Screen = sectionScreen(props.activeTab);
  return (
    <div className="theme-fade h-full bg-slate-950 text-slate-100">
      <Sidebar {...props} />
      <div className={`content-motion flex h-full flex-col ${props.collapsed ? 'ml-16' : 'ml-64'}`}>
        <Header {...props} />
        <main className="theme-fade flex-1 overflow-y-auto p-3 sm:p-6">
          <div className="mx-auto max-w-7xl">
            <Suspense fallback={<ScreenLoading />}>
              <Screen key={props.activeTab} />
            </Suspense>
          </div>
        </main>
      </div>
    </div>
  );
}
