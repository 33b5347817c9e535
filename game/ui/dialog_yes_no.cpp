/*
 * Asks a question and hands the answer to the owner. Clicks and the back key all end in Answer,
 * which stores the result before it runs the callback that reads it. The button pictures are
 * localized on the first frame.
 */
#include "game/ui/dialog_yes_no.h"

#include "engine/data/type_builder.h"
#include "game/core/commondata.h"

WL_REGISTER_COMPONENT(DialogYesNo, [](auto& t) {
  t.Inherit(DialogBase::StaticType());
  t.Field("m_YesObject", &DialogYesNo::m_YesObject);
  t.Field("m_NoObject", &DialogYesNo::m_NoObject);
  t.Op("ClickYes", &DialogYesNo::ClickYes);
  t.Op("ClickNo", &DialogYesNo::ClickNo);
});

void DialogYesNo::ClickYes() { Answer(eRESULT_LIST::YES); }

void DialogYesNo::ClickNo() { Answer(eRESULT_LIST::NO); }

// Without a No button the back key yields YES, the same result as a tap on the only button.
void DialogYesNo::Cancel() { Answer(m_NoObject ? eRESULT_LIST::NO : eRESULT_LIST::YES); }

void DialogYesNo::OnFirstFrame() {
  CommonData* common = FindCommonData(engine());
  LocalizeButton(common, m_YesObject, m_ImageYes, m_ButtonYes);
  LocalizeButton(common, m_NoObject, m_ImageNo, m_ButtonNo);
}

void DialogYesNo::Answer(eRESULT_LIST result) {
  game_object().SetActive(false);
  m_eResult = result;
  CallClickEvent();
}
