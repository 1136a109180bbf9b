#include "client/ui/framework/ui_framework_test_util.h"
