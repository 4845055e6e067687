// The high-score table as the browser keeps it for every tab of the site: the file's bytes in
// IndexedDB, and the table's turn, which a game takes before it reads the table and keeps
// until its save is committed, so that no other tab's save falls in between. The turn is a
// Web Lock; where there are none (a page that is not a secure context) it is a lease in
// IndexedDB that its tab renews while it lives and that runs out once the tab is gone.

// The names the program's file system gave them before, so that tables kept then are read.
const DATABASE = "/scores";
const DATABASE_VERSION = 21;
const STORE = "FILE_DATA";
const TABLE = "/scores/RORUDO.HST";
const FILE_MODE = 0o100666;  // a plain file anyone may read and write, as that file system had it
const LEASE = "turn";  // no path, so never taken for a file
const SAVES_NAMED = 20;  // the names of the latest saves the table keeps
const LOCK = "drvorn high scores";
// Shorter than the ten seconds a game waits for the turn, so that a tab gone in the middle of
// its save frees the turn before the tabs waiting for it give up.
export const LEASE_MS = 6000;
const RENEW_MS = 2000;

// Runs work(store, answer) in one transaction; resolves to what it answered once the
// transaction has committed.
function transact(db, mode, work, options) {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(STORE, mode, options);
    let answer;
    work(transaction.objectStore(STORE), (value) => { answer = value; });
    transaction.oncomplete = () => resolve(answer);
    transaction.onabort = () => reject(transaction.error ?? new Error("the transaction was aborted"));
  });
}

function openDatabase() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
      const store = request.result.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE)
        : request.result.createObjectStore(STORE);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp");
    };
    request.onsuccess = () => {
      const db = request.result;
      db.onversionchange = () => db.close();  // a newer page wants to change it
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
}

function sameBytes(a, b) {
  if (a === null || b === null) return a === b;
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}

function randomId() {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
}

export class ScoreStore {
  #database = null;  // a promise of it, once asked for
  #id = randomId();  // this tab's, on its leases
  #endTurn = null;   // ends the turn held
  #read = null;      // the table's bytes as this turn read them (null: none stored)
  #askedToKeep = false;

  // Resolves to 1 when the turn is this tab's now, 0 when another tab has it, -1 when there
  // is no turn to take because the browser keeps nothing for the page.
  async takeTurn() {
    if (this.#endTurn) return 1;
    try {
      return (navigator.locks ? await this.#takeLock() : await this.#takeLease()) ? 1 : 0;
    } catch (error) {
      console.warn("the high scores cannot be shared between tabs:", error);
      return -1;
    }
  }

  endTurn() {
    const end = this.#endTurn;
    this.#endTurn = null;
    end?.();
  }

  // The table's bytes as stored now, or null when none is.
  async read() {
    const db = await this.#open();
    const record = await transact(db, "readonly", (store, answer) => {
      store.get(TABLE).onsuccess = (event) => answer(event.target.result);
    });
    this.#read = record?.contents ? new Uint8Array(record.contents) : null;
    return this.#read;
  }

  // Whether the save of that name is in the table as stored now.
  async wasSaved(name) {
    const db = await this.#open();
    const record = await transact(db, "readonly", (store, answer) => {
      store.get(TABLE).onsuccess = (event) => answer(event.target.result);
    });
    return record?.saves?.includes(name) ?? false;
  }

  // Stores the table, unless another tab stored one since this tab read it: "kept" once the
  // browser has committed it to disk, else "overtaken" and nothing is stored. The save's
  // name goes with the table, so that a game taken up after a reload during the save can
  // ask whether it was made.
  async keep(bytes, name = "") {
    const db = await this.#open();
    const before = this.#read;
    const outcome = await transact(db, "readwrite", (store, answer) => {
      store.get(TABLE).onsuccess = (event) => {
        const stored = event.target.result?.contents;
        const named = event.target.result?.saves;
        const saves = [...(Array.isArray(named) ? named : []), name].slice(-SAVES_NAMED);
        if (!sameBytes(stored ? new Uint8Array(stored) : null, before)) {
          answer("overtaken");
          return;
        }
        store.put({ timestamp: new Date(), mode: FILE_MODE, contents: bytes, saves }, TABLE);
        answer("kept");
      };
    }, { durability: "strict" });
    if (outcome === "kept") {
      this.#read = bytes;
      this.#askToKeepEverything();
    }
    return outcome;
  }

  #open() {
    this.#database ??= openDatabase();
    return this.#database;
  }

  #takeLock() {
    return new Promise((resolve, reject) => {
      navigator.locks.request(LOCK, { ifAvailable: true }, (lock) => {
        if (lock === null) {
          resolve(false);
          return undefined;
        }
        return new Promise((release) => {
          this.#endTurn = release;
          resolve(true);
        });
      }).catch(reject);
    });
  }

  async #takeLease() {
    const db = await this.#open();
    const taken = await this.#putLease(db, (lease, now) =>
      // A lease dated further ahead than one can be comes from a clock that has gone back.
      !lease || lease.owner === this.#id || !(lease.until > now && lease.until <= now + LEASE_MS));
    if (!taken) return false;
    const renewal = setInterval(() => {
      this.#putLease(db, (lease) => lease?.owner === this.#id).catch(() => {});
    }, RENEW_MS);
    const release = () => this.endTurn();
    window.addEventListener("pagehide", release);
    this.#endTurn = () => {
      clearInterval(renewal);
      window.removeEventListener("pagehide", release);
      transact(db, "readwrite", (store) => {
        store.get(LEASE).onsuccess = (event) => {
          if (event.target.result?.owner === this.#id) store.delete(LEASE);
        };
      }).catch(() => {});  // left as it is, it runs out
    };
    return true;
  }

  // Puts this tab's lease, running out LEASE_MS from now, where mayTake(lease, now) allows.
  #putLease(db, mayTake) {
    return transact(db, "readwrite", (store, answer) => {
      store.get(LEASE).onsuccess = (event) => {
        const now = Date.now();
        const take = mayTake(event.target.result, now);
        if (take) store.put({ owner: this.#id, until: now + LEASE_MS }, LEASE);
        answer(take);
      };
    });
  }

  // The browser may clear a site's storage when it runs short of room, unless asked to keep
  // it; asked once the table holds something worth keeping.
  #askToKeepEverything() {
    if (this.#askedToKeep) return;
    this.#askedToKeep = true;
    navigator.storage?.persist?.().catch(() => {});
  }
}
