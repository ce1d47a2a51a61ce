/* The image decoder's own code, compiled into the texture harness with the fuzzer's coverage and
   the sanitizers, so that fuzzing reaches inside it; the game links Debian's build of the same
   header. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
