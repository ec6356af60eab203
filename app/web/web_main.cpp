// The editor in a web page: the page's host runs it.

#include "editor/editor.h"
#include "editor/main_loop.h"
#include "host/web/web_host.h"

int main() {
  korvik::runInPage([](korvik::Machine& machine) {
    korvik::Editor editor(machine);
    korvik::runEditor(editor);
  });
  return 0;
}
