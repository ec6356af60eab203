// The page around the editor: the canvas, keys and pointer, sound, the
// picture folder in the browser's storage, and the buttons. The engine
// (korvik-engine.js) calls window.korvikPage; the page calls the engine's
// exported functions through Module.
"use strict";

window.addEventListener("error", function (event) {
  const status = document.getElementById("status");
  if (status) status.textContent = "Error: " + event.message;
});

var Module = {
  print: function (text) { console.log(text); },
  printErr: function (text) { console.warn(text); },
};

(function () {
  const canvas = document.getElementById("screen");
  // Opaque, and drawn straight to the screen rather than through the page's
  // compositing each time: what the title's cycling costs the browser is
  // halved.
  const context = canvas.getContext("2d", { alpha: false, desynchronized: true });
  const image = context ? context.createImageData(640, 200) : null;
  const status = document.getElementById("status");
  const muteButton = document.getElementById("mute");
  let ready = false;
  // Whether the drawing has changes that are not saved: leaving then asks.
  let unsaved = false;
  window.addEventListener("beforeunload", function (event) {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = "";
  });
  let muted = localStorage.getItem("korvik-muted") === "1";
  let audio = null;
  let tone = null;

  // ---- The screen, scaled to the window in the 4:3 shape, crisp. ----
  function layout() {
    const stage = document.getElementById("stage");
    const width = stage.clientWidth;
    // The entry field's line and the status line stand under the screen.
    const height = stage.clientHeight - document.getElementById("entry").offsetHeight -
        document.getElementById("editor-status").offsetHeight;
    let w = width;
    let h = Math.floor((width * 3) / 4);
    if (h > height) {
      h = height;
      w = Math.floor((height * 4) / 3);
    }
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
  }
  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);

  // ---- Keys: the key's place and meaning (KeyboardEvent.code and .key) and
  // the modifiers, mapped by the engine as the window maps its keys;
  // characters as text. What the engine says of a key: 0, no key of the PC
  // keyboard; 1, a key that types or means nothing here; 2, handed to the
  // program. ----
  const KEY_TAKEN = 2;
  // A string for the engine, in memory of its own; `use` is given the
  // address. (Not ccall: while the program waits, ccall answers with a
  // promise, not with what the engine said.)
  function withString(text, use) {
    const size = lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    stringToUTF8(text, at, size);
    try {
      return use(at);
    } finally {
      Module._free(at);
    }
  }
  function pressKey(event) {
    const altGraph = event.getModifierState("AltGraph");
    const held = [event.shiftKey, event.ctrlKey, event.altKey && !altGraph, altGraph,
                  event.getModifierState("NumLock")].map(function (on) { return on ? 1 : 0; });
    return withString(event.code, function (code) {
      return withString(event.key, function (key) {
        return Module._korvik_key(code, key, held[0], held[1], held[2], held[3], held[4]);
      });
    });
  }
  function typeText(text) {
    withString(text, function (at) { Module._korvik_text(at); });
  }
  // The browser's own shortcuts for tabs, the window, zoom, history and its
  // tools: they stay the browser's even where the editor would take any key.
  function browserShortcut(event) {
    const ctrl = event.ctrlKey || event.metaKey;
    if (/^F(5|11|12)$/.test(event.key)) return true;
    if (event.altKey && !ctrl && /^Arrow(Left|Right)$/.test(event.key)) return true;
    if (!ctrl) return false;
    if (/^(Digit|Numpad)[0-9]$/.test(event.code)) return true;
    if (/^(Tab|PageUp|PageDown|Equal|Minus|NumpadAdd|NumpadSubtract|KeyW|KeyT|KeyN|KeyR|KeyL|KeyF|KeyP)$/
        .test(event.code)) {
      return true;
    }
    if (event.key === "+" || event.key === "-" || event.key === "=" || event.key === "0") return true;
    // The browser's developer tools.
    return event.shiftKey && /^Key(I|J|C)$/.test(event.code);
  }
  // Keys reach the editor only while the canvas has the focus (it has it
  // from the start); elsewhere on the page Tab, Enter and Space do what they
  // do on any page. Only what the editor takes is kept from the browser.
  // What a key pressed on the canvas (or in the entry's text field) gave the
  // program: "key" when it took it, "text" when it came as typed text, or
  // nothing when the browser keeps it.
  function keyDown(event) {
    if (!ready || browserShortcut(event)) return null;
    startAudio();
    const answer = pressKey(event);
    if (answer === KEY_TAKEN) {
      event.preventDefault();
      return "key";
    }
    if (event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      // A character the program does not take as a key comes as typed text.
      typeText(event.key);
      event.preventDefault();
      return "text";
    }
    return null;
  }
  canvas.addEventListener("keydown", function (event) {
    // Ctrl+Shift+C copies the chart, as in the window (Ctrl+C alone stays
    // the program's Break); on the screen it is not the browser's.
    if (event.ctrlKey && event.shiftKey && !event.altKey && event.code === "KeyC") {
      event.preventDefault();
      copyChart();
      return;
    }
    keyDown(event);
  });

  // ---- The entry field's own text field. While the editor waits for a name,
  // a label or a yes/no answer, a real text field under the screen, labelled
  // with the question, takes the typing, so that a phone's on-screen keyboard
  // can come up. A key pressed there goes to the program exactly as on the
  // canvas; what a phone's keyboard writes into the field (its keys often
  // give no key of their own, and words come whole or are corrected) is sent
  // as the Backspaces and characters that turn what was sent before into
  // what the field holds now. The field shows what the editor's field holds. ----
  const entry = document.getElementById("entry");
  const entryText = document.getElementById("entry-text");
  let entryOpen = false;
  // What this field has sent to the editor's field.
  let sent = "";
  function sendKey(code, key) {
    withString(code, function (codeAt) {
      withString(key, function (keyAt) { Module._korvik_key(codeAt, keyAt, 0, 0, 0, 0, 0); });
    });
  }
  function showEntry(kind, prompt, length) {
    const open = kind !== 0;
    if (!open) {
      if (!entryOpen) return;
      entryOpen = false;
      const hadFocus = document.activeElement === entryText;
      entry.classList.remove("open");
      entryText.value = "";
      sent = "";
      // The keys go back to the screen.
      if (hadFocus) canvas.focus();
      return;
    }
    document.getElementById("entry-label").textContent = prompt;
    entry.dataset.kind = kind === 2 ? "yes-no" : "field";
    entryText.maxLength = Math.max(1, length);
    entryText.value = "";
    sent = "";
    entry.classList.add("open");
    entryOpen = true;
    // Taken from the screen (not from the toolbar or a panel): the person
    // is at work in the editor.
    const at = document.activeElement;
    if (at === canvas || at === entryText || at === document.body || at === null) entryText.focus();
  }
  entryText.addEventListener("keydown", function (event) {
    const given = keyDown(event);
    // The field shows what the editor's field holds: the keys the program
    // took here are mirrored in it.
    if (given === "text" && entryText.value.length < entryText.maxLength) {
      entryText.value += event.key;
    } else if (given === "key" && event.key === "Backspace") {
      entryText.value = entryText.value.slice(0, -1);
    }
    sent = entryText.value;
  });
  entryText.addEventListener("input", function () {
    if (!ready) return;
    let now = entryText.value;
    if (now.length > entryText.maxLength) {
      now = now.slice(0, entryText.maxLength);
      entryText.value = now;
    }
    let same = 0;
    while (same < sent.length && same < now.length && sent[same] === now[same]) ++same;
    for (let i = same; i < sent.length; ++i) sendKey("Backspace", "Backspace");
    if (now.length > same) typeText(now.slice(same));
    sent = now;
  });
  // Enter that came as no key of its own (the form is sent): the field ends.
  entry.addEventListener("submit", function (event) {
    event.preventDefault();
    if (ready) sendKey("Enter", "Enter");
  });

  // ---- The pointer, mouse, pen and touch alike (Pointer Events): the
  // button going down, the motion and the button coming up, at picture
  // pixels as the window host maps them. The editor makes clicks, drags and
  // double clicks of them; where it waits for a key a press is a click. ----
  const POINTER_PRESS = 0;
  const POINTER_MOVE = 1;
  const POINTER_RELEASE = 2;
  const POINTER_DOUBLE_CLICK = 3;
  // A second press this soon after the first and this near it (CSS pixels;
  // a finger lands less exactly than a mouse) is a double click.
  const DOUBLE_CLICK_MS = 400;
  const DOUBLE_CLICK_REACH = { mouse: 4, pen: 6, touch: 12 };
  // The first press of what may become a double click.
  let lastPress = null;
  // The pointer whose button is down on the screen: it is captured, so that
  // a drag's moves and release come here wherever they are made.
  let heldPointer = null;
  function picturePoint(clientX, clientY) {
    const rect = canvas.getBoundingClientRect();
    const x = Math.floor(((clientX - rect.left) / rect.width) * 640);
    const y = Math.floor(((clientY - rect.top) / rect.height) * 200);
    if (x < 0 || y < 0 || x >= 640 || y >= 200) return null;
    return { x: x, y: y };
  }
  // Off the picture nothing is sent, as in the window: a drag that comes up
  // there does nothing.
  function sendPointer(action, event) {
    if (!ready) return;
    const point = picturePoint(event.clientX, event.clientY);
    if (point) Module._korvik_pointer(action, point.x, point.y);
  }
  function isDoubleClick(event) {
    const first = lastPress;
    lastPress = { time: event.timeStamp, x: event.clientX, y: event.clientY, type: event.pointerType };
    if (!first || first.type !== event.pointerType) return false;
    const reach = DOUBLE_CLICK_REACH[event.pointerType] || DOUBLE_CLICK_REACH.mouse;
    if (event.timeStamp - first.time > DOUBLE_CLICK_MS ||
        Math.abs(event.clientX - first.x) > reach || Math.abs(event.clientY - first.y) > reach) {
      return false;
    }
    // A third press begins anew.
    lastPress = null;
    return true;
  }
  // A click beside the canvas gives it the keys back.
  document.getElementById("stage").addEventListener("mousedown", function () { canvas.focus(); });
  canvas.addEventListener("pointerdown", function (event) {
    // The main button only, and one finger: a second finger is no pointer
    // of the editor's.
    if (!event.isPrimary || event.button !== 0 || heldPointer !== null) return;
    startAudio();
    // The keys come to the screen, but for an entry's open text field,
    // which keeps them (and a phone's keyboard stays up).
    if (!(entryOpen && document.activeElement === entryText)) canvas.focus();
    // No text selection, no mouse events made up after a touch.
    event.preventDefault();
    heldPointer = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    sendPointer(isDoubleClick(event) ? POINTER_DOUBLE_CLICK : POINTER_PRESS, event);
  });
  canvas.addEventListener("pointermove", function (event) {
    if (heldPointer !== null ? event.pointerId !== heldPointer : !event.isPrimary) return;
    sendPointer(POINTER_MOVE, event);
  });
  canvas.addEventListener("pointerup", function (event) {
    if (event.pointerId !== heldPointer) return;
    heldPointer = null;
    sendPointer(POINTER_RELEASE, event);
  });
  // The browser took the pointer away (a system gesture): nothing more of
  // it is sent, and the editor's next press begins afresh.
  canvas.addEventListener("pointercancel", function (event) {
    if (event.pointerId === heldPointer) heldPointer = null;
  });

  // ---- Sound: square waves with short fades, after the first key or click. ----
  // A running audio context keeps the browser's audio thread busy even in
  // silence: it is suspended a moment after the last tone and resumed for
  // the next one.
  let quietTimer = 0;
  function quietAfter(seconds) {
    clearTimeout(quietTimer);
    quietTimer = setTimeout(function () {
      if (!audio) return;
      if (tone) quietAfter(0.5);
      else audio.suspend();
    }, seconds * 1000 + 500);
  }
  function startAudio() {
    if (audio || muted) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    quietAfter(0);
  }
  function stopTone() {
    if (!tone) return;
    const now = audio.currentTime;
    tone.gain.gain.cancelScheduledValues(now);
    tone.gain.gain.setTargetAtTime(0, now, 0.002);
    tone.oscillator.stop(now + 0.02);
    tone = null;
  }
  function playTone(frequency, seconds) {
    if (muted || !audio) return;
    stopTone();
    if (audio.state !== "running") audio.resume();
    quietAfter(seconds);
    const now = audio.currentTime;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = "square";
    oscillator.frequency.value = frequency;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(0.15, now + 0.003);
    gain.gain.setValueAtTime(0.15, now + Math.max(0.003, seconds - 0.003));
    gain.gain.linearRampToValueAtTime(0, now + seconds);
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start(now);
    oscillator.stop(now + seconds + 0.01);
    tone = { oscillator: oscillator, gain: gain };
    oscillator.onended = function () { if (tone && tone.oscillator === oscillator) tone = null; };
  }
  function showMute() {
    muteButton.textContent = muted ? "Sound off" : "Sound on";
    muteButton.setAttribute("aria-pressed", muted ? "true" : "false");
  }
  muteButton.addEventListener("click", function () {
    muted = !muted;
    localStorage.setItem("korvik-muted", muted ? "1" : "0");
    if (muted && audio) stopTone();
    showMute();
    canvas.focus();
  });
  showMute();

  // ---- The picture folder: one IndexedDB record a picture (pictures.js),
  // read whenever it is needed, so that what other tabs save shows here. ----
  const pictures = window.korvikPictures;
  function storageFailed(what, error) {
    status.textContent = what + ": " + pictures.describe(error) + ".";
  }
  function listPictures() {
    pictures.names().then(function (names) {
      const select = document.getElementById("pictures");
      const chosen = select.value;
      while (select.options.length > 1) select.remove(1);
      names.forEach(function (n) { select.add(new Option(n, n)); });
      if (names.indexOf(chosen) >= 0) select.value = chosen;
    }, function (error) { storageFailed("The pictures could not be listed", error); });
  }
  pictures.onChange(listPictures);
  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
  }
  // Choosing in the list only chooses (ArrowDown on it downloads nothing);
  // the Download button downloads the one chosen.
  document.getElementById("download").addEventListener("click", function () {
    const name = document.getElementById("pictures").value;
    if (!name) {
      status.textContent = "Choose a saved picture in the list first.";
      return;
    }
    pictures.get(name).then(function (bytes) {
      if (bytes) download(new Blob([bytes]), name);
      else status.textContent = name + " is no longer stored.";
    }, function (error) { storageFailed(name + " could not be read", error); });
  });
  // ---- Imports: each file checked by the engine as LOAD would read it,
  // refused with the reason when it is no picture, and stored under a name
  // LOAD can reach (made from its own when that is not one). ----
  const IMPORT_REASONS = [
    "",
    "is larger than any picture file",
    "is not a picture (it does not begin as a picture file does)",
    "is cut short (it holds less than its header says)",
  ];
  // The 129 records LOAD reads, and one byte more.
  const IMPORT_HEAD_BYTES = 16513;
  function importVerdict(file, head) {
    const at = Module._malloc(Math.max(1, head.length));
    try {
      HEAPU8.set(head, at);
      return Module._korvik_import_check(at, head.length, file.size);
    } finally {
      Module._free(at);
    }
  }
  function importName(name, taken) {
    return withString(name, function (nameAt) {
      return withString(taken.join("\n"), function (takenAt) {
        return UTF8ToString(Module._korvik_import_name(nameAt, takenAt));
      });
    });
  }
  async function importFile(file, taken, report) {
    const head = new Uint8Array(await file.slice(0, IMPORT_HEAD_BYTES).arrayBuffer());
    const verdict = importVerdict(file, head);
    if (verdict !== 0) {
      report.refused.push(file.name + " " + IMPORT_REASONS[verdict]);
      return;
    }
    const name = importName(file.name, taken);
    const bytes = file.size <= head.length ? head : new Uint8Array(await file.arrayBuffer());
    await pictures.put(name, bytes);
    taken.push(name);
    report.stored.push(name === file.name ? name : file.name + " as " + name);
  }
  // Imports under way: counted with the storage's own waits.
  let importing = 0;
  async function addFiles(fileList) {
    // Taken at once: the input's list empties when the input is cleared.
    const files = Array.prototype.slice.call(fileList);
    const report = { stored: [], refused: [] };
    ++importing;
    try {
      const taken = await pictures.names();
      for (const file of files) await importFile(file, taken, report);
    } catch (error) {
      storageFailed("The files could not be stored", error);
      return;
    } finally {
      --importing;
    }
    let text = "Stored " + report.stored.length + " picture(s)" +
        (report.stored.length ? ": " + report.stored.join(", ") : "") + ".";
    if (report.refused.length) {
      text += " Refused " + report.refused.length + ": " + report.refused.join("; ") + ".";
    }
    status.textContent = text;
  }
  document.getElementById("open-button").addEventListener("click", function () {
    document.getElementById("open").click();
  });
  document.getElementById("open").addEventListener("change", function (e) {
    if (ready) addFiles(e.target.files);
    e.target.value = "";
    canvas.focus();
  });
  document.addEventListener("dragover", function (e) {
    e.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", function () { document.body.classList.remove("dragging"); });
  document.addEventListener("drop", function (e) {
    e.preventDefault();
    document.body.classList.remove("dragging");
    if (ready && e.dataTransfer.files.length) addFiles(e.dataTransfer.files);
  });
  document.getElementById("png").addEventListener("click", function () {
    // The 4:3 shape a person sees: every pixel 2 wide, rows 4.8 tall → 1280 x 960.
    const out = document.createElement("canvas");
    out.width = 1280;
    out.height = 960;
    const c = out.getContext("2d");
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, 0, 0, 1280, 960);
    out.toBlob(function (blob) { download(blob, "korvik-screen.png"); }, "image/png");
    canvas.focus();
  });
  document.getElementById("fullscreen").addEventListener("click", function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen();
    canvas.focus();
  });

  // For tests and for anyone curious: how many calls still wait on the
  // browser's storage.
  window.korvikSyncing = function () { return pictures.pending() + importing; };

  // ---- What the engine calls. ----
  window.korvikPage = {
    started: function () {
      ready = true;
      window.korvikReady = true;
      status.textContent = "";
      listPictures();
      canvas.focus();
    },
    // Frame rows first to first + count - 1 changed; `pointer` is the whole frame.
    present: function (pointer, first, count) {
      if (window.korvikFirstFrameMs === undefined) window.korvikFirstFrameMs = performance.now();
      const start = first * 640 * 4;
      const end = (first + count) * 640 * 4;
      image.data.set(HEAPU8.subarray(pointer + start, pointer + end), start);
      context.putImageData(image, 0, 0, 0, first, 640, count);
    },
    tone: playTone,
    stopTone: function () { if (audio) stopTone(); },
    // The machine's events ("save NAME", "error 61"), the last few of them.
    trace: function (event) {
      const events = window.korvikTrace || (window.korvikTrace = []);
      events.push(event);
      if (events.length > 64) events.shift();
    },
    arrowIsPointer: function (on) { canvas.classList.toggle("arrow", !!on); },
    // An entry field opened (kind 1), a yes/no question (2), or neither (0).
    entryField: showEntry,
    // The editor's status, in the line under the screen.
    editorStatus: function (text) {
      const line = document.getElementById("editor-status");
      if (line.textContent !== text) line.textContent = text;
    },
    pictureStatus: function (isUnsaved) { unsaved = !!isUnsaved; },
    ended: function () {
      ready = false;
      unsaved = false;
      document.title = "KORVIK";
      status.textContent = "KORVIK has ended. ";
      const again = document.createElement("button");
      again.type = "button";
      again.textContent = "Start again";
      again.addEventListener("click", function () { location.reload(); });
      status.appendChild(again);
    },
  };

  // The screen as its picture file, in base64: what the page's tests compare
  // with the native headless runner.
  window.korvikScreenBase64 = function () {
    const lengthPointer = Module._malloc(4);
    const data = Module._korvik_screen(lengthPointer);
    const length = HEAP32[lengthPointer >> 2];
    Module._free(lengthPointer);
    let text = "";
    const bytes = HEAPU8.subarray(data, data + length);
    for (let i = 0; i < bytes.length; i += 4096) {
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
    }
    return btoa(text);
  };

  // ---- The panels over the page (Help, the chart, the stored pictures)
  // open in the same place: opening one closes the others. ----
  const PANELS = { help: "help-button", chart: "describe-button", files: "files-button" };
  function closePanelsBut(open) {
    for (const [id, button] of Object.entries(PANELS)) {
      if (id === open) continue;
      document.getElementById(id).hidden = true;
      document.getElementById(button).setAttribute("aria-expanded", "false");
    }
  }

  // ---- Help: a short panel over the page; Esc or Close shuts it and the
  // keys go back to the screen. ----
  function setUpHelp() {
    const panel = document.getElementById("help");
    const button = document.getElementById("help-button");
    function show(open) {
      if (open) closePanelsBut("help");
      panel.hidden = !open;
      button.setAttribute("aria-expanded", open ? "true" : "false");
      if (open) document.getElementById("help-close").focus();
      else canvas.focus();
    }
    button.addEventListener("click", function () { show(panel.hidden); });
    document.getElementById("help-close").addEventListener("click", function () { show(false); });
    panel.addEventListener("keydown", function (event) {
      if (event.key === "Escape") show(false);
    });
  }
  setUpHelp();

  // ---- The chart the drawing shows, read by the engine from the drawing as
  // SAVE would write it: in words in a panel (Describe), or as a Mermaid
  // flowchart on the clipboard (Copy as Mermaid, Ctrl+Shift+C on the
  // screen). Where the clipboard is refused, the panel shows the Mermaid
  // text selected, to be copied by hand. ----
  const CHART_DESCRIPTION = 0;
  const CHART_MERMAID = 1;
  const CHART_COPY_MESSAGE = 2;
  function chartText(which) { return UTF8ToString(Module._korvik_chart_text(which)); }
  function showChart(heading, text, selected) {
    const panel = document.getElementById("chart");
    const body = document.getElementById("chart-text");
    document.getElementById("chart-title").textContent = heading;
    body.textContent = text;
    closePanelsBut("chart");
    panel.hidden = false;
    document.getElementById("describe-button").setAttribute("aria-expanded", "true");
    body.focus();
    if (selected) window.getSelection().selectAllChildren(body);
  }
  function hideChart() {
    document.getElementById("chart").hidden = true;
    document.getElementById("describe-button").setAttribute("aria-expanded", "false");
    canvas.focus();
  }
  function describeChart() {
    if (!ready) return;
    Module._korvik_read_chart();
    showChart("The chart in words", chartText(CHART_DESCRIPTION), false);
  }
  function copyChart() {
    if (!ready) return;
    Module._korvik_read_chart();
    const mermaid = chartText(CHART_MERMAID);
    const message = chartText(CHART_COPY_MESSAGE);
    if (!mermaid) {
      status.textContent = message;
      return;
    }
    function refused() {
      showChart("The chart as Mermaid (select all and copy)", mermaid, true);
      status.textContent = "The clipboard was refused: the Mermaid text is shown selected, " +
          "to copy with Ctrl+C.";
    }
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      refused();
      return;
    }
    navigator.clipboard.writeText(mermaid).then(function () { status.textContent = message; }, refused);
  }
  document.getElementById("describe-button").addEventListener("click", describeChart);
  document.getElementById("mermaid-button").addEventListener("click", function () {
    copyChart();
    // The keys go back to the screen, unless the panel took them.
    if (document.activeElement === this) canvas.focus();
  });
  document.getElementById("chart-close").addEventListener("click", hideChart);
  document.getElementById("chart").addEventListener("keydown", function (event) {
    if (event.key === "Escape") hideChart();
  });

  // ---- The stored pictures in a panel: name, size, when saved; each can be
  // downloaded, downloaded as PNG or deleted (after asking). Read again on
  // every change, this tab's or another's. ----
  function picturePng(bytes, name) {
    const at = Module._malloc(Math.max(1, bytes.length));
    let pixels = null;
    try {
      HEAPU8.set(bytes, at);
      const start = Module._korvik_picture_pixels(at, bytes.length);
      if (start) pixels = HEAPU8.slice(start, start + 640 * 200);
    } finally {
      Module._free(at);
    }
    if (!pixels) {
      status.textContent = name + " is not a picture LOAD can show.";
      return;
    }
    const screen = document.createElement("canvas");
    screen.width = 640;
    screen.height = 200;
    const screenContext = screen.getContext("2d");
    const picture = screenContext.createImageData(640, 200);
    for (let i = 0; i < pixels.length; ++i) {
      const level = pixels[i] ? 255 : 0;
      picture.data.set([level, level, level, 255], i * 4);
    }
    screenContext.putImageData(picture, 0, 0);
    // The 4:3 shape, as "Screen as PNG" gives it.
    const out = document.createElement("canvas");
    out.width = 1280;
    out.height = 960;
    const c = out.getContext("2d");
    c.imageSmoothingEnabled = false;
    c.drawImage(screen, 0, 0, 1280, 960);
    out.toBlob(function (blob) { download(blob, name.replace(/\.[^.]*$/, "") + ".png"); }, "image/png");
  }
  function setUpFileList() {
    const panel = document.getElementById("files");
    const button = document.getElementById("files-button");
    const list = document.getElementById("files-list");
    function cell(row, text, className) {
      const td = row.insertCell();
      td.textContent = text;
      if (className) td.className = className;
      return td;
    }
    function render(entries) {
      list.textContent = "";
      entries.forEach(function (entry) {
        const row = list.insertRow();
        row.dataset.name = entry.name;
        cell(row, entry.name, "name");
        cell(row, entry.size + " bytes", "size");
        cell(row, entry.saved ? new Date(entry.saved).toLocaleString() : "", "saved");
        const actions = cell(row, "");
        [["download", "Download"], ["png", "PNG"], ["delete", "Delete"]].forEach(function (action) {
          const b = document.createElement("button");
          b.type = "button";
          b.dataset.action = action[0];
          b.textContent = action[1];
          b.setAttribute("aria-label", action[1] + " " + entry.name);
          actions.appendChild(b);
        });
      });
      document.getElementById("files-empty").hidden = entries.length > 0;
    }
    function refresh() {
      if (panel.hidden) return;
      pictures.list().then(render, function (error) {
        storageFailed("The pictures could not be listed", error);
      });
    }
    pictures.onChange(refresh);
    function show(open) {
      if (open) closePanelsBut("files");
      panel.hidden = !open;
      button.setAttribute("aria-expanded", open ? "true" : "false");
      if (open) refresh();
      else canvas.focus();
    }
    button.addEventListener("click", function () { show(panel.hidden); });
    document.getElementById("files-close").addEventListener("click", function () { show(false); });
    panel.addEventListener("keydown", function (event) {
      if (event.key === "Escape") show(false);
    });
    list.addEventListener("click", function (event) {
      const action = event.target.dataset && event.target.dataset.action;
      const row = event.target.closest("tr");
      if (!action || !row) return;
      const name = row.dataset.name;
      if (action === "delete") {
        if (!window.confirm("Delete " + name + " from this browser's storage? It cannot be undone.")) return;
        pictures.remove(name).then(function () {
          status.textContent = name + " deleted.";
        }, function (error) { storageFailed(name + " could not be deleted", error); });
        return;
      }
      pictures.get(name).then(function (bytes) {
        if (!bytes) status.textContent = name + " is no longer stored.";
        else if (action === "png") picturePng(bytes, name);
        else download(new Blob([bytes]), name);
      }, function (error) { storageFailed(name + " could not be read", error); });
    });
  }
  setUpFileList();

  // ---- The engine, loaded only where it can run: elsewhere the page says
  // plainly what the browser lacks, and nothing of the engine runs. ----
  function startEngine() {
    const hasWebAssembly = typeof WebAssembly === "object" && WebAssembly !== null;
    if (!hasWebAssembly || !context) {
      status.textContent = "KORVIK needs a browser with WebAssembly and the canvas; this one has " +
          (!hasWebAssembly ? "no WebAssembly." : "no canvas.");
      return;
    }
    const script = document.createElement("script");
    script.src = "korvik-engine.js";
    script.onerror = function () { status.textContent = "KORVIK's engine could not be loaded."; };
    document.body.appendChild(script);
  }
  layout();
  startEngine();
})();
