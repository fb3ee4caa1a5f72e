import { colourLimitOf, type CalculatorForm } from '../calculatorForm';
import type { ManagerReferences } from '../managerReferences';
import { applyTemplateSnapshot, isWholeSnapshot, parseJsonObject, type LoadedForm } from '../drafts/snapshot';
import { applyWorkOrderParams, isWorkOrderParams, WorkOrderFieldError } from './workOrderParams';

// Loading a repeat order or a template into the calculator. Its stored
// parameters are either a finished work order's or a calculator snapshot.
// A load that fails changes nothing in the form.

export type TemplateLoad = ({ readonly ok: true } & LoadedForm) | { readonly ok: false; readonly error: string };

export function loadTemplate(form: CalculatorForm, jsonData: unknown, refs: ManagerReferences): TemplateLoad {
  const data = parseJsonObject(jsonData);
  if (!data) return { ok: false, error: 'параметри не є об’єктом JSON' };
  const colourLimit = colourLimitOf(refs.profile.maxColors);
  if (!isWorkOrderParams(data)) {
    return { ok: true, form: applyTemplateSnapshot(form, data, colourLimit), asSaved: isWholeSnapshot(data) };
  }
  try {
    return { ok: true, form: applyWorkOrderParams(form, data, refs, colourLimit), asSaved: false };
  } catch (error) {
    if (error instanceof WorkOrderFieldError) return { ok: false, error: error.message };
    throw error;
  }
}

/** What the manager is told after a repeat order or a template loaded. */
export const loadedMessage = (orderName: string) => `Шаблон "${orderName}" завантажено!`;
export const loadFailedMessage = (error: string) => `Не вдалося завантажити шаблон: ${error}`;
