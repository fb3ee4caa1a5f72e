// A worker that removes itself and everything an earlier worker cached, so no
// page of the client is ever served from a cache. It answers no requests.

self.addEventListener('install', () => {
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      for (const name of names) {
        console.log('Deleting cache:', name);
        await caches.delete(name);
      }
      console.log('Unregistering service worker...');
      await self.registration.unregister();
      const windows = await self.clients.matchAll({ type: 'window' });
      for (const client of windows) client.navigate(client.url);
    })(),
  );
});
