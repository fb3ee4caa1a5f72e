import { Activity, CircleCheck, Gauge, TrendingUp, type LucideIcon } from 'lucide-react';

// The dashboard's content is fixed in the client: the shift overview shows the
// same figures whatever the back-end holds, and needs no request.

export type Accent = 'emerald' | 'blue' | 'indigo' | 'fuchsia' | 'amber';

export interface KeyFigure {
  readonly title: string;
  readonly value: string;
  readonly change: string;
  readonly kind: 'positive' | 'neutral';
  readonly icon: LucideIcon;
  readonly accent: Accent;
}

export const KEY_FIGURES: readonly KeyFigure[] = [
  {
    title: 'Загальний метраж друку',
    value: '3,170 пог. м',
    change: '+14% за зміну',
    kind: 'positive',
    icon: TrendingUp,
    accent: 'emerald',
  },
  { title: 'Активні замовлення', value: '2 в роботі', change: '14 у черзі', kind: 'neutral', icon: Activity, accent: 'blue' },
  { title: 'Ефективність обладнання (OEE)', value: '84.6 %', change: '+2.4% підвищено', kind: 'positive', icon: Gauge, accent: 'indigo' },
  { title: 'Погоджено макетів', value: '98.2 %', change: 'всі файли готові', kind: 'positive', icon: CircleCheck, accent: 'fuchsia' },
];

const CUSTOMER = 'ТОВ «Зелена Долина»';
const PRESS_OPERATOR = 'Олександр Коваль';
const SLITTER_OPERATOR = 'Марія Бондар';

export interface MachineStatus {
  readonly name: string;
  readonly status: string;
  readonly colour: 'amber' | 'emerald' | 'blue';
  readonly operator: string;
  readonly speed: string;
  readonly currentJob: string;
}

export const MACHINES: readonly MachineStatus[] = [
  { name: 'Omet I-Flex', status: 'Очікування замовлення', colour: 'amber', operator: 'Не призначено', speed: '0 м/хв', currentJob: '—' },
  {
    name: 'Orthotec',
    status: 'Друк тиражу',
    colour: 'emerald',
    operator: PRESS_OPERATOR,
    speed: '75 м/хв',
    currentJob: `#02-05-070426 (${CUSTOMER})`,
  },
  {
    name: 'ПОРІЗКА',
    status: 'Готовий до роботи',
    colour: 'blue',
    operator: SLITTER_OPERATOR,
    speed: '—',
    currentJob: 'Очікування рулонів від Orthotec',
  },
];

export interface GanttOrder {
  readonly id: string;
  readonly orderNumber: string;
  readonly customer: string;
  readonly product: string;
  readonly quantity: string;
  readonly metres: string;
  readonly startTime: string;
  readonly endTime: string;
  readonly startHour: number;
  readonly endHour: number;
  readonly status: 'running' | 'queued';
  readonly operator: string;
  readonly materials: string;
  readonly speed: string;
}

export interface GanttRow {
  readonly id: 'omet' | 'orthotec' | 'slitting';
  readonly name: string;
  readonly orders: readonly GanttOrder[];
}

const MATERIALS = 'Напівглянцевий папір 80 г/м², клей акриловий постійний';

const sharedOrderFields = {
  customer: CUSTOMER,
  product: '0,25 Лице',
  quantity: '65 000 шт.',
  metres: '1585 м.',
  operator: PRESS_OPERATOR,
  materials: MATERIALS,
  speed: '75 м/хв',
} as const;

export const GANTT_ROWS: readonly GanttRow[] = [
  { id: 'omet', name: 'Omet I-Flex', orders: [] },
  {
    id: 'orthotec',
    name: 'Orthotec',
    orders: [
      {
        id: 'ord-1',
        orderNumber: '#02-05-070426',
        startTime: '17:30',
        endTime: '19:45',
        startHour: 17.5,
        endHour: 19.75,
        status: 'running',
        ...sharedOrderFields,
      },
      {
        id: 'ord-2',
        orderNumber: '#02-05-210326/2',
        startTime: '19:45',
        endTime: '22:00',
        startHour: 19.75,
        endHour: 22,
        status: 'queued',
        ...sharedOrderFields,
      },
    ],
  },
  { id: 'slitting', name: 'ПОРІЗКА', orders: [] },
];
