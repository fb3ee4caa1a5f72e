declare const __KORVANT_SERVER_ORIGIN__: string;
declare const __KORVANT_WMS_ACCESS_CODE__: string;
