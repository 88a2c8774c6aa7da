#pragma once

// Every control kind of the form model, for forms that use many of them.
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/edit.h"
#include "platform/ui/form.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_combo.h"
#include "platform/ui/page_control.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/status_bar.h"
