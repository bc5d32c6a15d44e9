#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include "dialogs/dialog_group_box.h"
#include "window_fixture.h"

namespace ombrelune {

// A control for a failure's message: its id's name, or its class.
inline std::string ControlName(const QWidget* w) {
  bool isId = false;
  const int id = w->objectName().toInt(&isId);
  return isId ? IdName(id) : w->metaObject()->className();
}

// Every caption of `window` readable in full, in whatever language it shows:
// texts within their boxes (or wrapped within them), each ending before the
// edit it names, group captions within their groups, and the texts of check
// boxes, radio buttons and visible push buttons within their room.
inline void ExpectEveryCaptionFits(const QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;
    SCOPED_TRACE(label->text().toStdString());
    if (label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
    } else {
      EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
    // A label ends before the edit it names.
    if (label->buddy() != nullptr) {
      EXPECT_LT(label->geometry().right(), label->buddy()->x());
    }
  }
  for (auto* group : window.findChildren<DialogGroupBox*>()) {
    SCOPED_TRACE(group->title().toStdString());
    EXPECT_LE(group->captionRect().right(), group->width());
  }
  // Check boxes and radio buttons draw their text right of the indicator.
  auto textRoom = [](QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->style()->subElementRect(contents, &option, button).width();
  };
  for (auto* box : window.findChildren<QCheckBox*>()) {
    if (box->text().isEmpty()) continue;  // the group boxes' check boxes
    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()),
              textRoom(box, QStyle::SE_CheckBoxContents))
        << ControlName(box);
  }
  for (auto* radio : window.findChildren<QRadioButton*>()) {
    EXPECT_LE(radio->fontMetrics().horizontalAdvance(radio->text()),
              textRoom(radio, QStyle::SE_RadioButtonContents))
        << ControlName(radio);
  }
  for (auto* button : window.findChildren<QPushButton*>()) {
    if (button->isHidden()) continue;
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width())
        << ControlName(button);
  }
}

}  // namespace ombrelune
