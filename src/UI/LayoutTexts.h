#pragma once

class QWidget;

namespace palmora {

// Texts that a layout gives as localisation keys (labels, buttons, check boxes, placeholders and
// window titles beginning "ZODIDU_"): remembered once, then shown in the current language.
namespace LayoutTexts {

// Remembers the keys of `root` and every widget inside it, and applies them.
void adopt(QWidget* root);
// Shows the remembered keys in the current language again.
void apply(QWidget* root);

}  // namespace LayoutTexts

}  // namespace palmora
