/*
 * Reports which of three buttons was pressed through the callback inherited from DialogBase. Each
 * click handler goes through Answer, which stores the result before it calls the owner, so the
 * callback can read m_eResult. The buttons get their localized pictures on the first frame.
 */
#include "game/ui/dialog_review.h"

#include "engine/data/type_builder.h"
#include "game/core/commondata.h"

WL_REGISTER_COMPONENT(DialogReview, [](auto& t) {
  t.Inherit(DialogBase::StaticType());
  t.Field("m_ReviewObject", &DialogReview::m_ReviewObject);
  t.Field("m_BackObject", &DialogReview::m_BackObject);
  t.Field("m_RequestObject", &DialogReview::m_RequestObject);
  t.Op("ClickReview", &DialogReview::ClickReview);
  t.Op("ClickRequest", &DialogReview::ClickRequest);
  t.Op("ClickBack", &DialogReview::ClickBack);
});

void DialogReview::ClickReview() { Answer(eRESULT_LIST::REVIEW); }

void DialogReview::ClickRequest() { Answer(eRESULT_LIST::REQUEST); }

void DialogReview::ClickBack() {
  Answer(eRESULT_LIST::BACK);
  // This comes after the callback, so the dialog ends up hidden even if the owner calls Show again
  // from there.
  game_object().SetActive(false);
}

void DialogReview::OnFirstFrame() {
  CommonData* common = FindCommonData(engine());
  LocalizeButton(common, m_ReviewObject, m_ImageReview, m_ButtonReview);
  LocalizeButton(common, m_BackObject, m_ImageBack, m_ButtonBack);
  LocalizeButton(common, m_RequestObject, m_ImageRequest, m_ButtonRequest);
}

void DialogReview::Answer(eRESULT_LIST result) {
  m_eResult = result;
  CallClickEvent();
}
