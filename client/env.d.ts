declare const __KORVANT_SERVER_ORIGIN__: string;
