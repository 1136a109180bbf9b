#include <gtest/gtest.h>

#include "client/characters3d/director/cinema_director.h"
