#pragma once
// The comment of the like-it survey, posted to the maker's report endpoint.

class LByteBuffer;

// Comments this short say nothing and are not sent.
constexpr int kShortestCommentSent = 11;

// "software=Corvane&version=3.01&report=COMMENT&text=COMMENT-<comment>&language=en&platform=Win"
// with the comment percent-encoded as UTF-8, "&wine=1" under Wine and the usage sample.
void BuildCommentReport(const wchar_t* comment, LByteBuffer& body);
// Posts the report while the caller waits; the maker's answer is not read. False when the
// comment is too short (nothing is sent) or the post failed.
bool SendCommentReport(const wchar_t* comment);
