// The page around the game: checks for WebGL 2, downloads the game's code and data with a
// progress bar, passes the address's arguments on (?args=--autoplay%20--levels%202), and starts it.
(function () {
  "use strict";
  var loading = document.getElementById("loading");
  var fill = document.getElementById("loading-fill");
  var label = document.getElementById("loading-text");
  var message = document.getElementById("message");

  function show(text) {
    loading.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  var probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    show("Gluebound needs WebGL 2, which this browser does not offer (or has turned off). " +
         "Try a current Chrome, Firefox, Safari (15 or newer) or Edge.");
    console.warn("no WebGL 2: the game does not start");
    return;
  }
  if (typeof WebAssembly !== "object") {
    show("Gluebound needs WebAssembly, which this browser does not offer.");
    return;
  }

  var params = new URLSearchParams(location.search);
  var args = [];
  params.getAll("args").forEach(function (a) { args = args.concat(a.split(/\s+/).filter(Boolean)); });

  // Both downloads report into one bar; a server that does not say a file's size counts it at
  // what has arrived.
  var files = { "gluebound.wasm": { loaded: 0, total: 0 }, "gluebound.data": { loaded: 0, total: 0 } };
  function progress() {
    var loaded = 0, total = 0;
    for (var name in files) { loaded += files[name].loaded; total += Math.max(files[name].total, files[name].loaded); }
    var percent = total ? Math.floor(100 * loaded / total) : 0;
    fill.style.width = percent + "%";
    label.textContent = "Loading " + percent + "%";
  }
  function download(name) {
    return fetch(name).then(function (response) {
      if (!response.ok) throw new Error(name + ": " + response.status + " " + response.statusText);
      var file = files[name];
      file.total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { file.loaded = b.byteLength; progress(); return b; });
      }
      var reader = response.body.getReader(), chunks = [];
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) {
            var out = new Uint8Array(file.loaded), at = 0;
            chunks.forEach(function (c) { out.set(c, at); at += c.length; });
            return out.buffer;
          }
          chunks.push(part.value);
          file.loaded += part.value.length;
          progress();
          return pump();
        });
      }
      return pump();
    });
  }

  var page = window.gluebound = { framesRun: 0, firstFrameMs: null, exitCode: null, args: args };
  Promise.all([download("gluebound.wasm"), download("gluebound.data")]).then(function (buffers) {
    label.textContent = "Starting";
    window.Module = {
      arguments: args,
      canvas: document.getElementById("canvas"),
      wasmBinary: buffers[0],
      getPreloadedPackage: function () { return buffers[1]; },
      print: function (text) { console.log(text); },
      // The game's log: its errors are the page's errors.
      printErr: function (text) { (/^error: /.test(text) ? console.error : console.warn)(text); },
      onFirstFrame: function () {
        page.firstFrameMs = performance.now();
        loading.hidden = true;
      },
      onFrame: function (count) { page.framesRun = count; },
      onRunEnd: function (code) { page.exitCode = code; }
    };
    var script = document.createElement("script");
    script.src = "gluebound.js";
    script.onerror = function () { show("The game's code could not be loaded."); };
    document.body.appendChild(script);
  }).catch(function (error) {
    show("The game could not be downloaded: " + error.message);
    console.error(error);
  });
})();
