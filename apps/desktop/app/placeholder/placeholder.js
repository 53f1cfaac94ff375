// The placeholder's only work: one command through the bridge (or the
// development server), and the window controls of the top bar.
const bridge = window.webkit?.messageHandlers?.zandrelo;

async function call(cmd, args = {}) {
  if (bridge) {
    const reply = await bridge.postMessage({ cmd, args: JSON.stringify(args) });
    return { ok: reply.ok, body: reply.body };
  }
  const response = await fetch(`/ipc/${cmd}`, { method: "POST", body: JSON.stringify(args) });
  const text = await response.text();
  if (!response.ok) return { ok: false, body: JSON.stringify(text) };
  const answer = JSON.parse(text);
  return { ok: answer.ok, body: JSON.stringify(answer.body) };
}

const answer = document.getElementById("answer");
call("storage_status").then(
  (reply) => {
    answer.textContent = `${reply.ok ? "ok" : "errore"}: ${reply.body}`;
    document.body.dataset.answered = "yes";
  },
  (error) => {
    answer.textContent = `errore del trasporto: ${error}`;
    document.body.dataset.answered = "transport-error";
  });

document.getElementById("minimize").addEventListener("click", () => call("platform.minimize"));
document.getElementById("maximize").addEventListener("click", () => call("platform.toggle_maximize"));
document.getElementById("close").addEventListener("click", () => call("platform.close"));
const topbar = document.getElementById("topbar");
topbar.addEventListener("mousedown", (event) => {
  if (event.button === 0 && event.target === topbar && event.detail === 1) call("platform.start_dragging");
});
topbar.addEventListener("dblclick", (event) => {
  if (event.target === topbar) call("platform.toggle_maximize");
});
