// Runs in the game's script before the game starts: the data folder and its lock.
//
// The data folder (SDL's preference path in a browser, under /libsdl) lives in the page's
// IndexedDB: mounted here and filled from the store before main runs; the game writes into the
// copy in memory and syncs it back (see the save writer). Only one tab may write it: the first
// tab holds a Web Lock named after the folder for as long as it is open; a second one plays
// without saving.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var args = Module["arguments"] || [];
  var dataDir = "/libsdl/Gluebound/Gluebound";
  for (var i = 0; i + 1 < args.length; ++i)
    if (args[i] === "--data-dir") dataDir = args[i + 1];
  dataDir = dataDir.replace(/\/+$/, "") || "/";
  Module["dataLocks"] = Module["dataLocks"] || {};

  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("gluebound-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("the saved data could not be read from IndexedDB: " + error);
    removeRunDependency("gluebound-data");
  });

  if (typeof navigator === "undefined" || !navigator.locks) return;  // no lock: Unavailable
  addRunDependency("gluebound-lock");
  navigator.locks.request("gluebound-data:" + dataDir, { ifAvailable: true }, function (lock) {
    Module["dataLocks"][dataDir] = lock ? "held" : "inUse";
    removeRunDependency("gluebound-lock");
    // Held until the page goes: the promise never settles.
    return lock ? new Promise(function () {}) : null;
  });
});
