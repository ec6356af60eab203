// The picture folder of the page: one IndexedDB record per picture, keyed by
// its name, each written in a transaction of its own. A picture counts as
// saved only once its transaction has completed; a transaction that aborts
// leaves the record that was there before as it was. Every tab of the page
// reads the records when it needs them, so no tab ever writes its view of
// the folder over another's. Every wait ends: in the answer, or in the
// error number of the disk services after WAIT_MS.
"use strict";

window.korvikPictures = (function () {
  const DATABASE = "korvik-pictures";
  const STORE = "pictures";
  const WAIT_MS = 10000;
  // The error numbers the engine's disk services raise.
  const DEVICE_TIMEOUT = 24;
  const DISK_FULL = 61;
  const DISK_NOT_READY = 71;
  const DISK_ERROR = 72;

  // A failure with the disk error it stands for.
  function StoreError(number, message) {
    const error = new Error(message);
    error.korvikNumber = number;
    return error;
  }
  function errorNumber(error) {
    if (error && error.korvikNumber) return error.korvikNumber;
    if (error && error.name === "QuotaExceededError") return DISK_FULL;
    // The database closed under the page (cleared, or another version opened).
    if (error && error.name === "InvalidStateError") return DISK_NOT_READY;
    return DISK_ERROR;
  }
  // What the page tells a person of a failure.
  function describe(error) {
    switch (errorNumber(error)) {
      case DISK_FULL: return "the browser's storage for this site is full";
      case DEVICE_TIMEOUT: return "the browser's storage did not answer";
      case DISK_NOT_READY: return "the browser's storage is not available";
      default: return "the browser's storage failed" + (error && error.message ? ": " + error.message : "");
    }
  }

  // The promise, rejected after WAIT_MS (calling giveUp first) when it has
  // not settled by then.
  function withinWait(promise, giveUp) {
    return new Promise(function (resolve, reject) {
      const timer = setTimeout(function () {
        if (giveUp) giveUp();
        reject(StoreError(DEVICE_TIMEOUT, "the browser's storage did not answer"));
      }, WAIT_MS);
      promise.then(function (value) { clearTimeout(timer); resolve(value); },
                   function (error) { clearTimeout(timer); reject(error); });
    });
  }

  // The open database, opened when first needed and again after it closed.
  let opening = null;
  function open() {
    if (opening) return opening;
    const attempt = withinWait(new Promise(function (resolve, reject) {
      if (!window.indexedDB) throw StoreError(DISK_NOT_READY, "this browser keeps no IndexedDB");
      const request = indexedDB.open(DATABASE, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
      request.onsuccess = function () {
        const database = request.result;
        const forget = function () { if (opening === attempt) opening = null; };
        // Another version wants the database, or the browser closed it
        // (site data cleared): the next call opens it again.
        database.onversionchange = function () { database.close(); forget(); };
        database.onclose = forget;
        resolve(database);
      };
      request.onerror = function () { reject(request.error); };
    }).then(takeOverOldFolder));
    opening = attempt;
    attempt.catch(function () { if (opening === attempt) opening = null; });
    return attempt;
  }

  // Earlier versions of the page kept the pictures as one folder mirrored
  // into the database "/korvik" (records "/korvik/NAME"). Its pictures are
  // copied over once, where no record of the name exists; it is left as it is.
  const OLD_FOLDER = "/korvik";
  function takeOverOldFolder(database) {
    if (localStorage.getItem("korvik-old-folder-taken") === "1" || !indexedDB.databases) {
      return database;
    }
    return indexedDB.databases().then(function (all) {
      if (!all.some(function (entry) { return entry.name === OLD_FOLDER; })) return true;
      return new Promise(function (resolve) {
        const request = indexedDB.open(OLD_FOLDER);
        request.onerror = function () { resolve(false); };
        request.onsuccess = function () {
          const old = request.result;
          if (!old.objectStoreNames.contains("FILE_DATA")) { old.close(); resolve(true); return; }
          const read = old.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
          const files = [];
          read.onsuccess = function () {
            const cursor = read.result;
            if (cursor) {
              const name = String(cursor.key).slice(OLD_FOLDER.length + 1);
              if (String(cursor.key).startsWith(OLD_FOLDER + "/") && name.indexOf("/") < 0 &&
                  cursor.value.contents && !name.startsWith(".")) {
                files.push({ name: name, bytes: new Uint8Array(cursor.value.contents),
                             saved: Number(cursor.value.timestamp) || Date.now() });
              }
              cursor.continue();
              return;
            }
            old.close();
            const write = database.transaction(STORE, "readwrite");
            const store = write.objectStore(STORE);
            files.forEach(function (file) {
              store.add({ bytes: file.bytes, saved: file.saved }, file.name).onerror =
                  function (event) { event.preventDefault(); };  // a newer record stays
            });
            write.oncomplete = function () { resolve(true); };
            write.onabort = function () { resolve(false); };
          };
          read.onerror = function () { old.close(); resolve(false); };
        };
      });
    }).then(function (taken) {
      // Tried again next time when it failed.
      if (taken) localStorage.setItem("korvik-old-folder-taken", "1");
      return database;
    }, function () { return database; });
  }

  let pending = 0;
  // Runs `work` (given the object store, giving back a request or nothing) in
  // a transaction of its own; resolves with the request's result once the
  // transaction has completed, rejects when it aborts.
  async function transact(mode, work) {
    ++pending;
    try {
      const database = await open();
      let transaction;
      try {
        // Written to the disk before "complete", as a saved file is synced.
        transaction = database.transaction(STORE, mode, { durability: "strict" });
      } catch (error) {
        if (opening) opening = null;
        throw error;
      }
      const request = work(transaction.objectStore(STORE));
      return await withinWait(new Promise(function (resolve, reject) {
        transaction.oncomplete = function () { resolve(request ? request.result : undefined); };
        transaction.onabort = function () {
          reject(transaction.error || StoreError(DISK_ERROR, "the transaction was aborted"));
        };
      }), function () {
        try { transaction.abort(); } catch (error) { /* it ended meanwhile */ }
      });
    } finally {
      --pending;
    }
  }

  // Other tabs of the page hear of every change, and so does this one.
  const listeners = [];
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(DATABASE) : null;
  function changed(local) {
    if (local && channel) channel.postMessage("changed");
    listeners.forEach(function (listener) { listener(); });
  }
  if (channel) channel.onmessage = function () { changed(false); };

  return {
    errorNumber: errorNumber,
    describe: describe,
    // How many calls are waiting on the database.
    pending: function () { return pending; },
    onChange: function (listener) { listeners.push(listener); },
    names: function () {
      return transact("readonly", function (store) { return store.getAllKeys(); });
    },
    has: function (name) {
      return transact("readonly", function (store) { return store.count(name); })
          .then(function (count) { return count > 0; });
    },
    // The picture's bytes, or null.
    get: function (name) {
      return transact("readonly", function (store) { return store.get(name); })
          .then(function (record) { return record ? record.bytes : null; });
    },
    // Every picture: name, size in bytes, when it was saved; by name.
    list: function () {
      const out = [];
      return transact("readonly", function (store) {
        const request = store.openCursor();
        request.onsuccess = function () {
          const cursor = request.result;
          if (!cursor) return;
          out.push({ name: cursor.key, size: cursor.value.bytes.length, saved: cursor.value.saved });
          cursor.continue();
        };
      }).then(function () { return out; });
    },
    put: function (name, bytes) {
      return transact("readwrite", function (store) {
        store.put({ bytes: bytes, saved: Date.now() }, name);
      }).then(function () { changed(true); });
    },
    remove: function (name) {
      return transact("readwrite", function (store) { store.delete(name); })
          .then(function () { changed(true); });
    },
  };
})();
