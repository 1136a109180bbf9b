#include "client/ui/framework/testing/ui_framework_test_util.h"
