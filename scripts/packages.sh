# The Debian packages the project needs, sourced by scripts/korvik and
# scripts/test: what building the editor takes, and what the tests add.
build_packages=(g++ cmake ninja-build pkg-config libsdl2-dev libfreetype-dev libpng-dev fonts-pc
  libgraphviz-dev nlohmann-json3-dev)
test_packages=(googletest libgtest-dev libgmock-dev libbenchmark-dev time
  librsvg2-bin desktop-file-utils shared-mime-info xdg-utils libfile-mimeinfo-perl man-db
  bsdextrautils dpkg-dev
  xvfb xauth xdotool xclip imagemagick x11-utils x11-xkb-utils xfonts-base openbox clang-format)
# The fuzz targets: clang with its sanitizer and libFuzzer libraries, and the
# symbolizer that names the code in a finding's stack.
fuzz_packages=(clang libclang-rt-14-dev llvm)
# The web page: the WebAssembly compiler, and the browser its test runs in.
web_packages=(emscripten nodejs chromium)
