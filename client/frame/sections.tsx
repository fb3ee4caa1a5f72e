import { lazy, useState, type ComponentType } from 'react';
import {
  BarChart3,
  BookOpen,
  DollarSign,
  Factory,
  FileText,
  Image,
  LayoutDashboard,
  Settings,
  Truck,
  User,
  Users,
  Warehouse,
  Wrench,
  type LucideIcon,
} from 'lucide-react';

// The fourteen sections of the sidebar, in its order, and the screen each one
// shows. Every screen is imported lazily so it becomes a chunk of its own:
// the login screen and the frame load first, the screens while the signed-in
// frame is idle (preloadScreens), and a screen not loaded by then when it is
// opened.
//
// A section that gets its screen replaces its `screen` with
//   screenOf(() => import('../warehouse/WarehousePage'))
// where the module's default export is a component that takes no props.

export type TabId =
  | 'dashboard'
  | 'wms'
  | 'procurement'
  | 'orders'
  | 'manager'
  | 'prepress'
  | 'finance'
  | 'analytics'
  | 'technologist'
  | 'head_prod'
  | 'production'
  | 'directories'
  | 'profile'
  | 'settings';

export interface Section {
  readonly id: TabId;
  readonly label: string;
  readonly title: string;
  readonly icon: LucideIcon;
  /** The sidebar's separate group at its bottom. */
  readonly bottom?: boolean;
  readonly screen: ComponentType;
}

type ScreenModule = { readonly default: ComponentType };

const preloads: (() => Promise<unknown>)[] = [];

/**
 * A screen read from its own chunk. One opened before its chunk has loaded
 * waits in the section's Suspense; one whose chunk is in already is drawn at
 * once. (A screen that waits in Suspense is revealed no sooner than 300 ms
 * after its fallback appeared, which was most of the time it took to open a
 * section.)
 */
function screenOf(load: () => Promise<ScreenModule>): ComponentType {
  let loaded: ComponentType | null = null;
  let loading: Promise<ScreenModule> | null = null;
  const loadOnce = () =>
    (loading ??= load().then(
      (module) => {
        loaded = module.default;
        return module;
      },
      (error: unknown) => {
        // A failed load may be tried again by the next opening.
        loading = null;
        throw error;
      },
    ));
  const Waiting = lazy(loadOnce);
  preloads.push(() => loadOnce().catch(() => undefined));
  return function Screen() {
    // Chosen once per opening, so a load that ends meanwhile does not swap the screen's component under it.
    const [Shown] = useState<ComponentType>(() => loaded ?? Waiting);
    return <Shown />;
  };
}

/** Loads every screen's chunk, so that opening a section waits for nothing but its data. */
export function preloadScreens(): void {
  for (const preload of preloads) void preload();
}

/** The card that stands in for a section whose screen is not written yet. */
function placeholder(name: string): ComponentType {
  return screenOf(() =>
    import('./PlaceholderSection').then(({ PlaceholderSection }) => ({
      default: () => <PlaceholderSection name={name} />,
    })),
  );
}

const dashboard = screenOf(() => import('./dashboard/DashboardPage'));

export const SECTIONS: readonly Section[] = [
  { id: 'dashboard', label: 'Головна', title: 'Головна панель', icon: LayoutDashboard, screen: dashboard },
  { id: 'wms', label: 'WMS Склад', title: 'WMS Склад', icon: Warehouse, screen: screenOf(() => import('../warehouse/WarehousePage')) },
  {
    id: 'procurement',
    label: 'Постачання',
    title: 'Постачання сировини',
    icon: Truck,
    screen: screenOf(() => import('../procurement/ProcurementScreen')),
  },
  {
    id: 'orders',
    label: 'Замовлення',
    title: 'Керування замовленнями',
    icon: FileText,
    screen: screenOf(() => import('../orders/register/OrdersRegister')),
  },
  {
    id: 'manager',
    label: 'Менеджер',
    title: 'Панель менеджера',
    icon: Users,
    screen: screenOf(() => import('../orders/manager/ManagerSection')),
  },
  { id: 'prepress', label: 'Препрес', title: 'Технічна перевірка макетів', icon: Image, screen: placeholder('Препрес') },
  { id: 'finance', label: 'Фін. Директор', title: 'Фінансовий директор', icon: DollarSign, screen: placeholder('Фін. Директор') },
  { id: 'analytics', label: 'Аналітика', title: 'Аналітика виробництва', icon: BarChart3, screen: placeholder('Аналітика') },
  { id: 'technologist', label: 'Технолог', title: 'Панель технолога', icon: Wrench, screen: placeholder('Панель технолога') },
  {
    id: 'head_prod',
    label: 'Нач. Виробництва',
    title: 'Начальник виробництва',
    icon: Factory,
    screen: placeholder('Начальник виробництва'),
  },
  { id: 'production', label: 'Виробництво', title: 'Виробнича лінія', icon: Factory, screen: placeholder('Виробництво') },
  {
    id: 'directories',
    label: 'Довідники',
    title: 'Довідники та бази даних',
    icon: BookOpen,
    screen: screenOf(() => import('../directories/DirectoriesPage')),
  },
  {
    id: 'profile',
    label: 'Особистий кабінет',
    title: 'Особистий кабінет',
    icon: User,
    bottom: true,
    screen: placeholder('Особистий кабінет'),
  },
  {
    id: 'settings',
    label: 'Налаштування',
    title: 'Налаштування системи',
    icon: Settings,
    bottom: true,
    screen: placeholder('Налаштування системи'),
  },
];

const BY_ID = new Map<string, Section>(SECTIONS.map((section) => [section.id, section]));

/** The header's title; a tab id outside the table gets the product's name. */
export function sectionTitle(id: string): string {
  return BY_ID.get(id)?.title ?? 'Korvant ERP';
}

/** The screen of a tab; a tab id outside the table shows the dashboard. */
export function sectionScreen(id: string): ComponentType {
  return (BY_ID.get(id) ?? BY_ID.get('dashboard')!).screen;
}
