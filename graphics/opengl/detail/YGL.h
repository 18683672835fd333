// The OpenGL headers of the drawer's sources: GLEW first (it replaces GL's own header), then GLU.
#pragma once

#include <GL/glew.h>
#include <GL/glu.h>
