#pragma once
// The browser build has no SDL, only the window host's key mapping, which
// speaks SDL's key codes: the page hands over SDL key codes and modifier bits,
// and this gives the mapping SDL's own definitions of them (its keycode and
// scancode headers, from the libsdl2-dev package) without the rest of SDL.
#include <stdint.h>

#define SDL_stdinc_h_
typedef int8_t Sint8;
typedef uint8_t Uint8;
typedef int16_t Sint16;
typedef uint16_t Uint16;
typedef int32_t Sint32;
typedef uint32_t Uint32;

#include <SDL2/SDL_keycode.h>
