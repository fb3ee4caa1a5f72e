// The workflow buttons of an order's details, by its status. Rejecting is
// always offered, a rejected order included; an order without a status is a
// new one, as its badge says.

export type StageAction = { readonly kind: 'status'; readonly status: string } | { readonly kind: 'sendToProduction' };

export interface StageButton {
  readonly label: string;
  readonly action: StageAction;
}

const APPROVE: StageButton = { label: 'Затвердити замовлення', action: { kind: 'status', status: 'Затверджено' } };
const SEND: StageButton = { label: 'Відправити у план друку', action: { kind: 'sendToProduction' } };
const FINISH: StageButton = { label: 'Позначити як Виконаний', action: { kind: 'status', status: 'Виконаний' } };
const REJECT: StageButton = { label: 'Відхилити замовлення', action: { kind: 'status', status: 'Відхилено' } };

export function stageButtons(status: string | null): readonly StageButton[] {
  switch (status || 'Новий') {
    case 'Новий':
      return [APPROVE, REJECT];
    case 'Затверджено':
      return [SEND, REJECT];
    case 'План друку':
    case 'В друці':
      return [FINISH, REJECT];
    default:
      return [REJECT];
  }
}
