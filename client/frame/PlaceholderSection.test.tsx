import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { PlaceholderSection } from './PlaceholderSection';

describe('placeholder card', () => {
  it('names the section and says in one sentence that its screen is on the way', () => {
    render(<PlaceholderSection name="Панель технолога" />);
    const heading = screen.getByRole('heading', { name: 'Розділ "Панель технолога" у розробці' });
    const note = heading.nextElementSibling?.textContent ?? '';
    expect(note).toMatch(/^[^.!?]+\.$/);
    expect(note).toContain('десктопної версії');
    expect(note).toContain('веб-інтерфейс');
    expect(screen.getByText('Бекенд API повністю готовий до інтеграції')).toBeInTheDocument();
  });
});
